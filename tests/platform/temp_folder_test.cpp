#include "platform/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "fakes/temp_folder.h"

namespace gamelogin {
namespace {

using ::gamelogin::testing::TempFolder;
using ::gamelogin::testing::WriteFile;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// A test folder as a TMPDIR value would give it, without the trailing "/".
std::string Base(const TempFolder& folder) {
  const std::string path = folder.Path();
  return path.substr(0, path.size() - 1);
}

// Builds the name the chosen folder is expected to have: base /tmp and effective user id 1000 give
// /tmp/gamelogin-1000.
std::string PrivateName(const std::string& base) {
  return base + "/gamelogin-" + std::to_string(geteuid());
}

// lstat reports a symbolic link itself and not its target, so a planted link can be told from a
// folder.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info.st_mode;
}

// A failed ASSERT here leaves only this helper, and the calling test goes on.
void ExpectPrivateFolder(const std::string& path) {
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.back(), '/');
  // The slash has to go first: with it, lstat would follow a symbolic link to the folder behind
  // it.
  const mode_t mode = ModeOf(path.substr(0, path.size() - 1));
  EXPECT_TRUE(S_ISDIR(mode)) << path;
  // The wider mask 07777 also covers the set-id and sticky bits, so any of them being set fails
  // the check.
  EXPECT_EQ(mode & 07777, 0700u) << path;
}

TEST(ChooseTempFolder, CreatesAndThenReusesThePrivateFolder) {
  TempFolder base;
  const mode_t old_mask = umask(0277);  // a mask that would take the owner's write bit
  const TempFolderChoice first = ChooseTempFolder(Base(base).c_str(), "/nonexistent", "");
  umask(old_mask);
  EXPECT_EQ(first.Path, PrivateName(Base(base)) + "/");
  EXPECT_THAT(first.Notices, IsEmpty());
  ExpectPrivateFolder(first.Path);

  WriteFile(first.Path + "kept.txt", "x");
  const std::string with_slashes = Base(base) + "//";
  const TempFolderChoice second = ChooseTempFolder(with_slashes.c_str(), "/nonexistent", "");
  EXPECT_EQ(second.Path, first.Path);
  EXPECT_THAT(second.Notices, IsEmpty());
  EXPECT_EQ(access((second.Path + "kept.txt").c_str(), F_OK), 0);
}

TEST(ChooseTempFolder, RefusesWhatIsInThePlaceAndUsesAFreshFolderWithoutACacheFolder) {
  struct Case {
    const char* what;
    std::function<void(const std::string& place, const std::string& base)> plant;
    const char* reason;
  };
  const Case cases[] = {
      {"symbolic link to a private folder",
       [](const std::string& place, const std::string& base) {
         const std::string target = base + "/elsewhere";
         ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
         ASSERT_EQ(symlink(target.c_str(), place.c_str()), 0);
       },
       "symbolic link"},
      {"folder open to everyone",
       [](const std::string& place, const std::string&) {
         ASSERT_EQ(mkdir(place.c_str(), 0700), 0);
         ASSERT_EQ(chmod(place.c_str(), 0777), 0);
       },
       "mode 0700"},
      {"folder readable by the group",
       [](const std::string& place, const std::string&) {
         ASSERT_EQ(mkdir(place.c_str(), 0700), 0);
         ASSERT_EQ(chmod(place.c_str(), 0750), 0);
       },
       "mode 0700"},
      {"plain file",
       [](const std::string& place, const std::string&) { WriteFile(place, "not a folder"); },
       "not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder base;
    const std::string place = PrivateName(Base(base));
    c.plant(place, Base(base));
    const mode_t planted_mode = ModeOf(place);

    const TempFolderChoice choice = ChooseTempFolder(Base(base).c_str(), "/nonexistent", "");
    EXPECT_THAT(choice.Path, StartsWith(place + "-"));
    ExpectPrivateFolder(choice.Path);
    ASSERT_EQ(choice.Notices.size(), 3u);
    EXPECT_THAT(choice.Notices[0], HasSubstr(place));
    EXPECT_THAT(choice.Notices[0], HasSubstr(c.reason));
    EXPECT_THAT(choice.Notices[2], HasSubstr(choice.Path.substr(0, choice.Path.size() - 1)));
    EXPECT_EQ(ModeOf(place), planted_mode) << "the refused object must be left alone";
  }
}

// Someone else holds the private folder's place: every run must find the same folder,
// or the state file (last check, waiting build) is lost and folders pile up.
TEST(ChooseTempFolder, ATakenPlaceFallsBackToAStableFolderBelowTheCache) {
  TempFolder base;
  const std::string place = PrivateName(Base(base));
  ASSERT_EQ(mkdir(place.c_str(), 0777), 0);
  ASSERT_EQ(chmod(place.c_str(), 0777), 0);
  TempFolder home;
  const std::string cache = home.File(".cache");  // missing yet: made private

  const TempFolderChoice first = ChooseTempFolder(Base(base).c_str(), "/nonexistent", cache);
  EXPECT_EQ(first.Path, cache + "/gamelogin-temp/");
  ExpectPrivateFolder(first.Path);
  // The cache folder did not exist, so it too has to be created with mode 0700, not just the
  // folder inside it.
  EXPECT_EQ(ModeOf(cache) & 07777, 0700u);
  ASSERT_FALSE(first.Notices.empty());
  EXPECT_THAT(first.Notices.front(), HasSubstr("mode 0700"));
  EXPECT_THAT(first.Notices.back(), HasSubstr(cache + "/gamelogin-temp used instead"));

  WriteFile(first.Path + "aa_updateself_4417zur_param.ini", "[setup]\r\n");
  const TempFolderChoice second = ChooseTempFolder(Base(base).c_str(), "/nonexistent", cache);
  EXPECT_EQ(second.Path, first.Path);
  EXPECT_EQ(access((second.Path + "aa_updateself_4417zur_param.ini").c_str(), F_OK), 0);
  // Nothing new below the base: only the refused place.
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Base(base))) {
    ++entries;
  }
  // A fresh folder made beside the refused one would raise this to 2.
  EXPECT_EQ(entries, 1u);
}

TEST(ChooseTempFolder, RefusesAFolderOfAnotherUser) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "only root can give a folder away";
  }
  TempFolder base;
  const std::string place = PrivateName(Base(base));
  ASSERT_EQ(mkdir(place.c_str(), 0700), 0);
  // The mode stays 0700 and only the owner changes, so the refusal has to come from the ownership
  // check.
  ASSERT_EQ(chown(place.c_str(), 65534, 65534), 0);

  const TempFolderChoice choice = ChooseTempFolder(Base(base).c_str(), "/nonexistent", "");
  EXPECT_THAT(choice.Path, StartsWith(place + "-"));
  ASSERT_FALSE(choice.Notices.empty());
  EXPECT_THAT(choice.Notices[0], HasSubstr("another user"));
}

TEST(ChooseTempFolder, FallsBackWhenTmpdirIsUnsetOrUnusable) {
  TempFolder fallback;
  const std::string expected = PrivateName(Base(fallback)) + "/";
  TempFolder other;
  const std::string not_a_folder = other.File("file");
  WriteFile(not_a_folder, "x");
  const std::string missing = other.File("missing/deeper");

  const struct {
    const char* what;
    const char* tmpdir;
    size_t notices;
  } cases[] = {
      {"unset", nullptr, 0},
      {"empty", "", 0},
      {"a plain file", not_a_folder.c_str(), 1},
      {"missing", missing.c_str(), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFolderChoice choice = ChooseTempFolder(c.tmpdir, Base(fallback), "");
    EXPECT_EQ(choice.Path, expected);
    EXPECT_EQ(choice.Notices.size(), c.notices);
  }
}

TEST(ChooseTempFolder, GivesAnEmptyPrefixWhenNothingCanBeUsed) {
  TempFolder other;
  const std::string not_a_folder = other.File("file");
  WriteFile(not_a_folder, "x");

  const TempFolderChoice choice =
      ChooseTempFolder(not_a_folder.c_str(), other.File("missing"), other.Path());
  EXPECT_EQ(choice.Path, "");
  ASSERT_FALSE(choice.Notices.empty());
  EXPECT_THAT(choice.Notices.back(), HasSubstr("current directory"));
}

}  // namespace
}  // namespace gamelogin
