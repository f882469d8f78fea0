#include "util/replace_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fakes/temp_folder.h"

namespace gamelogin {
namespace {

using ::gamelogin::testing::TempFolder;
using ::testing::ElementsAre;

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

std::vector<std::string> Names(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override { old_umask_ = ::umask(022); }
  void TearDown() override { ::umask(old_umask_); }

  TempFolder folder_;
  mode_t old_umask_ = 0;
};

TEST_F(ReplaceFileTest, ReplacesTheWholeFileWithItsModeAndLeavesNoCopy) {
  const std::string path = folder_.File("param.ini");
  ASSERT_TRUE(ReplaceFileContents(path, "first, and longer than the second", 0700));
  ASSERT_TRUE(ReplaceFileContents(path, std::string("second\0", 7), 0644));
  EXPECT_EQ(folder_.Read("param.ini"), std::string("second\0", 7));
  EXPECT_EQ(ModeOf(path), 0644u);
  EXPECT_THAT(Names(folder_), ElementsAre("param.ini"));
}

TEST_F(ReplaceFileTest, AFailureNamesTheFileAndTheReason) {
  const Result<void> written = ReplaceFileContents(folder_.File("no/x.ini"), "text", 0644);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.Error().Reason,
            "cannot write " + folder_.File("no/x.ini") + ": No such file or directory");
  EXPECT_TRUE(Names(folder_).empty());
}

TEST_F(ReplaceFileTest, CopyKeepsBytesAndPermissionBitsOfARegularFileOnly) {
  folder_.Write("program", "\x7f" "ELF program bytes");
  ASSERT_EQ(::chmod(folder_.File("program").c_str(), 0755), 0);
  ASSERT_TRUE(ReplaceFileWithCopy(folder_.File("program"), folder_.File("copy")));
  EXPECT_EQ(folder_.Read("copy"), "\x7f" "ELF program bytes");
  EXPECT_EQ(ModeOf(folder_.File("copy")), 0755u);

  const struct {
    std::string source;
    std::string reason;
  } refused[] = {
      {folder_.File("missing"), "No such file or directory"},
      {folder_.Path(), "Invalid argument"},
  };
  for (const auto& c : refused) {
    const Result<void> copied = ReplaceFileWithCopy(c.source, folder_.File("other"));
    ASSERT_FALSE(copied) << c.source;
    EXPECT_EQ(copied.Error().Reason, "cannot read " + c.source + ": " + c.reason);
  }
  EXPECT_THAT(Names(folder_), ElementsAre("copy", "program"));
}

TEST(IsReplaceCopyName, MatchesTheCopiesMadeBesideAFile) {
  EXPECT_TRUE(IsReplaceCopyName("param.ini.a1B2c3", "param.ini"));
  EXPECT_FALSE(IsReplaceCopyName("param.ini.a1B2c", "param.ini"));
  EXPECT_FALSE(IsReplaceCopyName("param.ini.a1-2c3", "param.ini"));
  EXPECT_FALSE(IsReplaceCopyName("param.inia1B2c3x", "param.ini"));
  EXPECT_FALSE(IsReplaceCopyName("other.ini.a1B2c3", "param.ini"));
}

}  // namespace
}  // namespace gamelogin
