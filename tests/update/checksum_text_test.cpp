#include "update/checksum_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes/update_state_test.h"
#include "update/crc32.h"
#include "update/update_state.h"

namespace gamelogin {
namespace {

using ::gamelogin::testing::TempFolder;
using ::testing::ElementsAre;

class ChecksumTextTest : public testing::UpdateStateTest {};

TEST(ChecksumText, IsEightLowerCaseDigits) {
  EXPECT_EQ(ChecksumText(0xCBF43926u), "cbf43926");
  EXPECT_EQ(ChecksumText(0x0A1B2C3Du), "0a1b2c3d");
  EXPECT_EQ(ChecksumText(0), "00000000");
  EXPECT_EQ(ChecksumText(0xFFFFFFFFu), "ffffffff");
}

// An existing empty file has a real checksum, 00000000, which differs from the empty text given
// for a missing file or a folder. On failure the log keeps its layout with nothing between the two
// colons.
TEST_F(ChecksumTextTest, FilesGiveTheirChecksumOrEmpty) {
  folder_.Write("check.bin", "123456789");
  folder_.Write("empty.bin", "");
  EXPECT_EQ(calFileMd5(folder_.File("check.bin")), "cbf43926");
  EXPECT_EQ(calFileMd5(folder_.File("empty.bin")), "00000000");
  EXPECT_EQ(calFileMd5(folder_.File("missing.bin")), "");
  EXPECT_EQ(calFileMd5(folder_.File("")), "");  // the folder itself
  EXPECT_THAT(LoggedTexts(), ElementsAre("calFileMd5:cbf43926:" + folder_.File("check.bin"),
                                         "calFileMd5:00000000:" + folder_.File("empty.bin"),
                                         "calFileMd5::" + folder_.File("missing.bin"),
                                         "calFileMd5::" + folder_.File("")));
}

TEST_F(ChecksumTextTest, LeadingZeroIsKept) {
  // One content in sixteen has a checksum below 0x10000000; take the first such.
  std::string content;
  uint32_t checksum = 0xFFFFFFFFu;
  // The start value 0xFFFFFFFF gets the loop going. It ends at the first checksum whose top hex
  // digit is 0, which is what a conversion without padding would drop.
  for (int n = 0; checksum >= 0x10000000u; ++n) {
    content = "build " + std::to_string(n);
    const Result<uint32_t> crc = BufferCrc32(content.data(), content.size());
    ASSERT_TRUE(crc);
    checksum = *crc;
  }
  folder_.Write("small.bin", content);
  const std::string text = calFileMd5(folder_.File("small.bin"));
  ASSERT_EQ(text.size(), 8u);
  EXPECT_EQ(text[0], '0');
  // Reading the text back as a number shows that the zero was added as padding and did not
  // displace another digit.
  EXPECT_EQ(std::stoul(text, nullptr, 16), checksum);
}

TEST_F(ChecksumTextTest, SelfChecksumIsCachedUntilForced) {
  const std::string program = folder_.File("program");
  folder_.Write("program", "the running launcher");
  // A value that cannot be mistaken for the file's checksum reveals whether the cache or the file
  // answered.
  state_.Modify([](UpdateStateData& data) { data.SelfMd5 = "deadbeef"; });
  EXPECT_EQ(calSelfMd5(state_, program, false), "deadbeef");
  EXPECT_EQ(folder_.Read("log.txt"), "") << "a cached answer neither reads nor logs";

  const Result<uint32_t> own = FileCrc32(program);
  ASSERT_TRUE(own);
  const std::string expected = ChecksumText(*own);
  EXPECT_EQ(calSelfMd5(state_, program, true), expected);
  // A forced run also stores its result, so later unforced calls see the new value.
  EXPECT_EQ(state_.Snapshot().SelfMd5, expected);
  EXPECT_THAT(LoggedTexts(), ElementsAre("calFileMd5:" + expected + ":" + program,
                                         "calSelfMd5:" + expected + ":" + program));

  state_.Modify([](UpdateStateData& data) { data.SelfMd5.clear(); });
  EXPECT_EQ(calSelfMd5(state_, program, false), expected) << "an empty cache is filled";
  // The forced run and the refill each log two lines, one from calFileMd5 and one from calSelfMd5.
  EXPECT_EQ(LoggedTexts().size(), 4u);
}

}  // namespace
}  // namespace gamelogin
