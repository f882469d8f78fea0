/*
 * Checks how the update state travels between param.ini and UpdateState. initloaclparam reads the
 * [setup] section into the state at start-up, while WritePendingBuildRecord and
 * WritePassedCheckRecord write that section after a download or a passed check. The tests look at
 * the file, the state snapshot and the logged texts together, and also chain the steps, so that
 * what one run records is what the next one reads.
 */
#include "update/update_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "fakes/update_state_test.h"
#include "update/update_state.h"
#include "util/ini_file.h"

namespace gamelogin {
namespace {

using ::gamelogin::testing::TempFolder;
using ::testing::EndsWith;
using ::testing::HasSubstr;

class UpdateFilesTest : public testing::UpdateStateTest {
 protected:
  // The fallback differs from an empty string, so a key that is absent can be told from one stored
  // with no value.
  std::string Param(std::string_view section, std::string_view key) const {
    return IniReadString(folder_.File("param.ini"), section, key, "<missing>");
  }
};

TEST_F(UpdateFilesTest, UnusableStateFilesReadAsDefaults) {
  const char k_binary_bytes[] = "\x00\xff\xfe[setup\x00]\x01\x02lastver=7\r\n\x80\x81";
  // The length is passed because the first byte is a zero: built from the pointer alone the string
  // would be empty. The 1 taken off is the literal's closing zero.
  const std::string k_binary(k_binary_bytes, sizeof k_binary_bytes - 1);
  const struct {
    const char* what;
    std::optional<std::string> content;
  } cases[] = {
      {"missing file", std::nullopt},
      {"no setup section", "[param]\r\ngx=10\r\nlastver=9.9.9.9\r\n"},
      {"garbage", "lastver=1.2.3.4\r\n=====\r\n[[[\r\nforcecopy\r\n"},
      {"binary", k_binary},
      {"binary forcecopy", "[setup]\r\nforcecopy=\x01\xff\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // The exact comparison of the logged texts below needs an empty log. Removing a file that is
    // not there just fails, and the result is ignored.
    std::remove(folder_.File("log.txt").c_str());
    std::remove(folder_.File("param.ini").c_str());
    if (c.content) {
      folder_.Write("param.ini", *c.content);
    }
    initloaclparam(state_);

    const UpdateStateData data = state_.Snapshot();
    EXPECT_EQ(data.ForceCopy, 0);
    EXPECT_EQ(data.CurVersion, "1.0.8.0");
    EXPECT_EQ(data.SelfMd5, "");
    EXPECT_EQ(data.LastUpdateTmp, "");
    // The fields after the flag are last version, current version, last checksum, own checksum,
    // waiting file and source path. Only the current version has a default, so the others show as
    // bare colons.
    EXPECT_THAT(LoggedTexts(),
                ::testing::ElementsAre(std::string(54, '='), "initloaclparam(0)::1.0.8.0::::"));
  }
}

TEST_F(UpdateFilesTest, ReadsTheSetupSectionAndSeedsVersionAndChecksum) {
  folder_.Write(
      "param.ini",
      "[setup]\r\nforcecopy=1\r\nlastver=1.0.9.0\r\nlastmd5=0a1b2c3d\r\n"
      "lastsrcpath=/opt/game/gamelogin\r\nlastupdatetmp=/tmp/aa_7.zur_4417.quorix.tmp\r\n");
  initloaclparam(state_);

  const UpdateStateData data = state_.Snapshot();
  EXPECT_EQ(data.ForceCopy, 1);
  // One stored value fills two fields: lastver also becomes CurVersion and lastmd5 also becomes
  // SelfMd5.
  EXPECT_EQ(data.LastVer, "1.0.9.0");
  EXPECT_EQ(data.CurVersion, "1.0.9.0");
  EXPECT_EQ(data.LastMd5, "0a1b2c3d");
  EXPECT_EQ(data.SelfMd5, "0a1b2c3d");
  EXPECT_EQ(data.LastSrcPath, "/opt/game/gamelogin");
  EXPECT_EQ(data.LastUpdateTmp, "/tmp/aa_7.zur_4417.quorix.tmp");
  // lastupdatetmp is logged before lastsrcpath.
  EXPECT_EQ(LoggedTexts().back(),
            "initloaclparam(1):1.0.9.0:1.0.9.0:0a1b2c3d:0a1b2c3d:"
            "/tmp/aa_7.zur_4417.quorix.tmp:/opt/game/gamelogin");
}

TEST_F(UpdateFilesTest, ForceCopyThatIsNotANumberReadsAsZero) {
  folder_.Write("param.ini", "[setup]\r\nforcecopy=yes\r\n");
  initloaclparam(state_);
  EXPECT_EQ(state_.Snapshot().ForceCopy, 0);
}

TEST_F(UpdateFilesTest, GetTmpFileLogsThePath) {
  state_.Modify([](UpdateStateData& data) { data.TmpFile = "/tmp/x/aa_12.zur_4417.quorix.tmp"; });
  EXPECT_EQ(getTmpFile(state_), "/tmp/x/aa_12.zur_4417.quorix.tmp");
  EXPECT_THAT(LoggedTexts(), ::testing::ElementsAre("getTmpFile:/tmp/x/aa_12.zur_4417.quorix.tmp"));
}

TEST_F(UpdateFilesTest, PassedCheckAfterPendingBuildClearsTheWaitingBuild) {
  folder_.Write("param.ini", "[param]\r\ngx=10\r\ngy=20\r\ngw=1000\r\ngh=600\r\n");

  // The checksum goes in with capitals and must come out in small letters, as the lastmd5 check
  // below shows.
  ASSERT_TRUE(WritePendingBuildRecord(state_, "1.0.9.0", "0A1B2C3D", "/opt/game/gamelogin",
                                      "/tmp/aa_7.zur_4417.quorix.tmp"));
  EXPECT_EQ(Param("setup", "forcecopy"), "1");
  EXPECT_EQ(Param("setup", "lastver"), "1.0.9.0");
  EXPECT_EQ(Param("setup", "lastmd5"), "0a1b2c3d");
  EXPECT_EQ(Param("setup", "lastsrcpath"), "/opt/game/gamelogin");
  EXPECT_EQ(Param("setup", "lastupdatetmp"), "/tmp/aa_7.zur_4417.quorix.tmp");

  // The state is set to a waiting build by hand, so the cleared values checked below can only come
  // from WritePassedCheckRecord.
  state_.Modify([](UpdateStateData& data) {
    data.ForceCopy = 1;
    data.LastUpdateTmp = "/tmp/aa_7.zur_4417.quorix.tmp";
  });
  ASSERT_TRUE(WritePassedCheckRecord(state_, "1.0.9.1", "FFEE0011", "/opt/game/gamelogin"));
  EXPECT_EQ(Param("setup", "forcecopy"), "0");
  EXPECT_EQ(Param("setup", "lastver"), "1.0.9.1");
  EXPECT_EQ(Param("setup", "lastmd5"), "ffee0011");
  EXPECT_EQ(Param("setup", "lastupdatetmp"), "");
  EXPECT_EQ(state_.Snapshot().ForceCopy, 0);
  EXPECT_EQ(state_.Snapshot().LastUpdateTmp, "");

  // Writing [setup] twice must leave the other section of the same file alone.
  for (const char* key : {"gx", "gy", "gw", "gh"}) {
    EXPECT_NE(Param("param", key), "<missing>") << key;
  }
  EXPECT_EQ(Param("param", "gw"), "1000");

  // The next run takes up what the records left.
  SetUp();
  // The state starts afresh here while param.ini stays on disk, so the logged values come from the
  // file. The two colons before the source path are the emptied lastupdatetmp.
  initloaclparam(state_);
  EXPECT_EQ(LoggedTexts().back(),
            "initloaclparam(0):1.0.9.1:1.0.9.1:ffee0011:ffee0011::/opt/game/gamelogin");
}

TEST_F(UpdateFilesTest, RecordsInTheSetupKeyOrder) {
  ASSERT_TRUE(WritePendingBuildRecord(state_, "1.0.9.0", "0a1b2c3d", "/opt/g", "/tmp/t"));
  const std::string text = folder_.Read("param.ini");
  size_t last = 0;
  for (const char* key : {"forcecopy=", "lastver=", "lastmd5=", "lastsrcpath=", "lastupdatetmp="}) {
    const size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos) << key;
    // Each key must be found no earlier than the one before it, so the loop proves the order and
    // not just the presence.
    EXPECT_GE(at, last) << key;
    last = at;
  }
}

TEST_F(UpdateFilesTest, AFailedWriteIsReportedAndLogged) {
  // The folder "missing" does not exist, so the file cannot be created in it.
  state_.Modify([&](UpdateStateData& data) { data.ParamFile = folder_.File("missing/param.ini"); });
  EXPECT_FALSE(WritePendingBuildRecord(state_, "1.0.9.0", "0a1b2c3d", "/opt/g", "/tmp/t"));
  EXPECT_FALSE(WritePassedCheckRecord(state_, "1.0.9.0", "0a1b2c3d", "/opt/g"));
  const std::vector<std::string> texts = LoggedTexts();
  // Two failed records give two lines: a record stops at its first key, forcecopy, instead of
  // logging a failure for each key.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_THAT(texts[0], HasSubstr("missing/param.ini"));
  EXPECT_THAT(texts[0], EndsWith(":forcecopy"));
}

// A value that cannot be stored spoils the whole record: no key of it reaches the file,
// so the file never pairs a new version with an old checksum.
TEST_F(UpdateFilesTest, ARefusedValueLeavesTheWholeRecordUnwritten) {
  const std::string original = "[setup]\r\nforcecopy=0\r\nlastver=1.0.8.0\r\nlastmd5=00aa\r\n";
  folder_.Write("param.ini", original);
  // Written as it is, the line break would put [setup] on a line of its own and open a new
  // section. The source path is the fourth of the five keys, so the unchanged file shows that the
  // three good values before it were held back too.
  EXPECT_FALSE(WritePendingBuildRecord(state_, "1.0.9.0", "0a1b2c3d", "/opt/g\n[setup]", "/tmp/t"));
  EXPECT_EQ(folder_.Read("param.ini"), original);
  const std::vector<std::string> texts = LoggedTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_THAT(texts[0], EndsWith("param.ini:lastsrcpath"));
}

}  // namespace
}  // namespace gamelogin
