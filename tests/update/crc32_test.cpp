#include "update/crc32.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "fakes/temp_folder.h"

namespace gamelogin {
namespace {

using ::gamelogin::testing::TempFolder;
using ::testing::HasSubstr;
// A fixed seed gives the same bytes on each run, so a failure can be reproduced.
std::vector<unsigned char> RandomBytes(size_t size, unsigned seed) {
  std::mt19937 engine(seed);
  std::vector<unsigned char> bytes(size);
  for (auto& byte : bytes) {
    byte = static_cast<unsigned char>(engine());
  }
  return bytes;
}

TEST(Crc32, KnownVectors) {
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
  for (const Vector& vector : vectors) {
    EXPECT_EQ(~UpdateCrc32(0xFFFFFFFFu, vector.input.data(), vector.input.size()),
              vector.expected)
        << vector.input.size() << " bytes";
    const Result<uint32_t> checksum = BufferCrc32(vector.input.data(), vector.input.size());
    ASSERT_TRUE(checksum);
    EXPECT_EQ(*checksum, vector.expected) << vector.input.size() << " bytes";
  }
}

// The streaming download feeds the raw register piece by piece, from any register value.
TEST(Crc32, UpdatesSplitAtArbitraryPointsEqualOneShot) {
  const auto data = RandomBytes(20000, 5);
  const uint32_t one_shot = ~*BufferCrc32(data.data(), data.size());
  std::mt19937 engine(9);
  for (int round = 0; round < 20; ++round) {
    std::uniform_int_distribution<size_t> piece_size(0, round % 2 ? 40 : 3000);
    uint32_t crc = 0xFFFFFFFFu;
    size_t position = 0;
    while (position < data.size()) {
      const size_t piece = std::min(piece_size(engine), data.size() - position);
      crc = UpdateCrc32(crc, data.data() + position, piece);
      position += piece;
    }
    EXPECT_EQ(crc, one_shot) << "round " << round;
  }
  EXPECT_EQ(UpdateCrc32(0xDEADBEEFu, nullptr, 0), 0xDEADBEEFu);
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
