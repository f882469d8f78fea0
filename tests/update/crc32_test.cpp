/*
 * Compares each available CRC-32 implementation with known values and with zlib, then tests the
 * buffer and file functions built on top. The update functions work on the raw register: the
 * caller starts with 0xFFFFFFFF, passes the result of one piece into the next, and complements at
 * the end. BufferCrc32 and FileCrc32 return the finished checksum and report failure through
 * Result.
 */
#include "update/crc32.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "fakes/temp_folder.h"
#include "update/crc32_internal.h"

namespace gamelogin {
namespace {

using ::gamelogin::testing::TempFolder;
using ::testing::HasSubstr;
using UpdateFunction = uint32_t (*)(uint32_t, const void*, size_t);

struct Path {
  const char* name;
  UpdateFunction update;
};

// Every way of computing the register; the folding paths only where the processor has them.
std::vector<Path> AvailablePaths() {
  // The table and dispatch versions can run on any processor. The others use special instructions,
  // and calling one where they are missing would crash the test, hence the checks before each is
  // added.
  std::vector<Path> paths = {{"table", &UpdateCrc32Table}, {"dispatch", &UpdateCrc32}};
  if (HasClmul()) {
    paths.push_back({"clmul", &UpdateCrc32Clmul});
  }
  if (HasWideClmul()) {
    paths.push_back({"wide clmul", &UpdateCrc32WideClmul});
  }
  if (HasClmul512()) {
    paths.push_back({"512-bit clmul", &UpdateCrc32Clmul512});
  }
  return paths;
}

// A fixed seed gives the same bytes on each run, so a failure can be reproduced.
std::vector<unsigned char> RandomBytes(size_t size, unsigned seed) {
  std::mt19937 engine(seed);
  std::vector<unsigned char> bytes(size);
  for (auto& byte : bytes) {
    byte = static_cast<unsigned char>(engine());
  }
  return bytes;
}

// zlib complements before and after; the raw register does neither.
uint32_t ZlibRegister(uint32_t crc, const unsigned char* data, size_t length) {
  // Complementing on the way in and out cancels zlib's own steps, which makes registers other than
  // 0xFFFFFFFF comparable. The cast to uInt limits the length to 32 bits, enough for the sizes
  // used here.
  return ~static_cast<uint32_t>(crc32(~crc, data, static_cast<uInt>(length)));
}

TEST(Crc32, KnownVectorsOnEveryPath) {
  struct Vector {
    std::string input;
    uint32_t expected;
  };
  const Vector vectors[] = {
      {"", 0x00000000u},
      {"123456789", 0xcbf43926u},
      {"a", 0xe8b7be43u},
      {"The quick brown fox jumps over the lazy dog", 0x414fa339u},
      {std::string(32, '\0'), 0x190a55adu},
      {std::string(32, '\xff'), 0xff6cab0bu},
      {std::string(1000, 'a'), 0x9a38da03u},
  };
  for (const Path& path : AvailablePaths()) {
    for (const Vector& vector : vectors) {
      // The leading complement turns the final register into the usual checksum. For the empty
      // input the register stays 0xFFFFFFFF, which gives 0.
      EXPECT_EQ(~path.update(0xFFFFFFFFu, vector.input.data(), vector.input.size()),
                vector.expected)
          << path.name << " on " << vector.input.size() << " bytes";
    }
  }
  const Result<uint32_t> checksum = BufferCrc32("123456789", 9);
  ASSERT_TRUE(checksum);
  EXPECT_EQ(*checksum, 0xcbf43926u);
}

TEST(Crc32, EveryPathMatchesZlibAtUnalignedStartsAndOddLengths) {
  std::vector<size_t> lengths;
  // Lengths 0 to 300 are covered without gaps, so block sizes of 16, 32 and 64 bytes are met with
  // every possible remainder.
  for (size_t length = 0; length <= 300; ++length) {
    lengths.push_back(length);
  }
  for (size_t length : {1000, 4095, 4096 + 7, 65536 + 5, (1 << 20) + 13}) {
    lengths.push_back(length);
  }
  // The 128 spare bytes cover the largest offset plus the longest length: 63 + 13 = 76 bytes
  // beyond 1 MiB.
  const auto data = RandomBytes((1 << 20) + 128, 17);
  const uint32_t registers[] = {0xFFFFFFFFu, 0u, 0x12345678u};
  for (const Path& path : AvailablePaths()) {
    // Every distance to a 16-byte boundary, and some to a 32- and a 64-byte one.
    for (size_t offset :
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 31, 33, 47, 63}) {
      for (size_t length : lengths) {
        for (uint32_t start : registers) {
          const unsigned char* bytes = data.data() + offset;
          ASSERT_EQ(path.update(start, bytes, length), ZlibRegister(start, bytes, length))
              << path.name << " offset " << offset << " length " << length << " register " << start;
        }
      }
    }
  }
}

TEST(Crc32, UpdatesSplitAtArbitraryPointsEqualOneShot) {
  const auto data = RandomBytes(20000, 5);
  const uint32_t one_shot = ZlibRegister(0xFFFFFFFFu, data.data(), data.size());
  std::mt19937 engine(9);
  for (const Path& path : AvailablePaths()) {
    for (int round = 0; round < 20; ++round) {
      // Odd rounds use pieces of at most 40 bytes, even rounds up to 3000, so short and long
      // inputs both hand their register on. A size of 0 can be drawn and must leave the register
      // as it is.
      std::uniform_int_distribution<size_t> piece_size(0, round % 2 ? 40 : 3000);
      uint32_t crc = 0xFFFFFFFFu;
      size_t position = 0;
      while (position < data.size()) {
        const size_t piece = std::min(piece_size(engine), data.size() - position);
        crc = path.update(crc, data.data() + position, piece);
        position += piece;
      }
      EXPECT_EQ(crc, one_shot) << path.name << " round " << round;
    }
  }
}

TEST(Crc32, ZeroLengthLeavesRegisterUnchanged) {
  for (const Path& path : AvailablePaths()) {
    // With length 0 the pointer must not be read, so null is allowed here.
    EXPECT_EQ(path.update(0xDEADBEEFu, nullptr, 0), 0xDEADBEEFu) << path.name;
  }
}

// Null is an error only together with a nonzero length. An empty block succeeds with 0, the
// checksum of no bytes.
TEST(BufferCrc32, NullBlockFailsUnlessEmpty) {
  EXPECT_FALSE(BufferCrc32(nullptr, 5));
  const Result<uint32_t> empty = BufferCrc32(nullptr, 0);
  ASSERT_TRUE(empty);
  EXPECT_EQ(*empty, 0u);
}

class FileCrc32Test : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) {
    const std::string path = folder_.File(name);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // The helper returns a value, and gtest's ASSERT macros work only in void functions, so a
    // failed write is recorded and the test goes on.
    EXPECT_TRUE(out.good());
    return path;
  }

  TempFolder folder_;
};

// The sizes sit around the 1 MiB piece: nothing, a few bytes, exactly one piece, and three pieces
// with 4097 bytes left over. The full piece matters because the end of the file is then reached on
// a boundary.
TEST_F(FileCrc32Test, ChecksumsFilesOfEverySize) {
  const std::string check = "123456789";
  const std::vector<std::vector<unsigned char>> contents = {
      {},
      std::vector<unsigned char>(check.begin(), check.end()),
      RandomBytes(1 << 20, 3),               // exactly one piece
      RandomBytes(3 * (1 << 20) + 4097, 4),  // several pieces and a short last one
  };
  for (size_t i = 0; i < contents.size(); ++i) {
    const auto& bytes = contents[i];
    const std::string path = Write("file" + std::to_string(i), bytes);
    const Result<uint32_t> checksum = FileCrc32(path);
    ASSERT_TRUE(checksum) << bytes.size() << " bytes";
    EXPECT_EQ(*checksum, crc32(0, bytes.data(), static_cast<uInt>(bytes.size())))
        << bytes.size() << " bytes";
  }
}

// The two reasons tell the steps apart. A folder can be opened for reading on Linux and fails at
// the first read, so an open check alone would miss it.
TEST_F(FileCrc32Test, FailsOnMissingOrUnreadableFiles) {
  const Result<uint32_t> missing = FileCrc32(folder_.File("missing.bin"));
  ASSERT_FALSE(missing);
  EXPECT_THAT(missing.Error().Reason, HasSubstr("cannot open"));
  const Result<uint32_t> folder = FileCrc32(folder_.Path());  // opens but cannot be read
  ASSERT_FALSE(folder);
  EXPECT_THAT(folder.Error().Reason, HasSubstr("cannot read"));
}

}  // namespace
}  // namespace gamelogin
