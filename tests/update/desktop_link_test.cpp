#include "update/desktop_link.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fakes/scoped_env.h"
#include "fakes/scoped_log_file.h"
#include "fakes/temp_folder.h"

namespace gamelogin {
namespace {

using ::gamelogin::testing::ReadFile;
using ::gamelogin::testing::ScopedEnv;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(DesktopLinkTest, EntryTextMatchesTheGoldenFile) {
  // CreateLink passes the same program, arguments and display name, and its test compares with the
  // same golden file, so a change to one of them has to be made in both places.
  EXPECT_EQ(DesktopEntryText("/opt/quorix games/quorixlogin", "", "/opt/quorix games/", "Qelmara"),
            ReadFile(std::string(GAMELOGIN_TEST_DATA) + "/desktop_link/quorixlogin.desktop"));
}

TEST(DesktopLinkTest, EntryQuotesEveryCharacterThatWouldChangeTheCommand) {
  const std::string text =
      DesktopEntryText("/opt/a\"b$c`d%e\\f/run", "noupdate=1&x=$HOME", "/opt/", "Q\nR");
  // Two layers of escaping add up here. Quoting an Exec argument puts a backslash before a quote,
  // dollar, backtick or backslash, and the entry format then doubles each backslash. So $ arrives
  // as two backslashes and $, and a single backslash as four. A percent sign is doubled instead,
  // because a single one would begin a field code.
  EXPECT_NE(
      text.find("Exec=\"/opt/a\\\\\"b\\\\$c\\\\`d%%e\\\\\\\\f/run\" \"noupdate=1&x=\\\\$HOME\"\n"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("Name=Q\\nR\n"), std::string::npos) << "a line break cannot add a key";
}

TEST(DesktopLinkTest, LinkNameRule) {
  EXPECT_EQ(DesktopLinkPath("/home/p/Desktop", "Qelmara.lnk"), "/home/p/Desktop/Qelmara.desktop");
  // The extension is matched without regard to case and is replaced, not kept in front of
  // .desktop.
  EXPECT_EQ(DesktopLinkPath("/home/p/Desktop", "Qelmara.Lnk"), "/home/p/Desktop/Qelmara.desktop");
  // These cover another extension, no extension, the letters without a dot, and .lnk somewhere
  // other than the end.
  for (const char* name : {"Qelmara.url", "Qelmara", "lnk", "Qelmara.lnk.txt"}) {
    SCOPED_TRACE(name);
    try {
      DesktopLinkPath("/home/p/Desktop", name);
      ADD_FAILURE() << "accepted";
    } catch (const DesktopLinkError& error) {
      // Converting to std::string compares the characters; two char pointers would be compared by
      // address.
      EXPECT_EQ(error.what(), std::string(kLinkExtensionError));
    }
  }
}

TEST(DesktopLinkTest, DesktopFolderFromUserDirs) {
  const std::string home = "/home/p";
  // $HOME is replaced by the home argument, not by the environment of the test process.
  EXPECT_EQ(DesktopFolderFromUserDirs("# comment\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", home),
            "/home/p/Schreibtisch");
  // A carriage return before the line feed and a trailing slash are both dropped, so that a file
  // name can be appended with one slash.
  EXPECT_EQ(DesktopFolderFromUserDirs("XDG_DESKTOP_DIR=\"/data/desk/\"\r\n", home), "/data/desk");
  EXPECT_EQ(DesktopFolderFromUserDirs("XDG_DOWNLOAD_DIR=\"$HOME/dl\"\n", home), "");
  EXPECT_EQ(DesktopFolderFromUserDirs("XDG_DESKTOP_DIR=\"$HOME/\"\n", home), "")
      << "the home folder means no desktop";
  // Only an absolute path or one below $HOME counts; an empty result tells the caller that no
  // folder was configured.
  EXPECT_EQ(DesktopFolderFromUserDirs("XDG_DESKTOP_DIR=\"relative\"\n", home), "");
}

// Desktop entries kept in memory: what was written and marked, and failures on request.
class RecordingDesktopEntries : public DesktopEntries {
 public:
  void Write(const std::string& path, const std::string& text) const override {
    if (write_fails) {
      throw std::runtime_error("cannot write " + path + ": No space left on device");
    }
    written.emplace_back(path, text);
  }
  Result<void> MarkTrusted(const std::string& path) const override {
    marked.push_back(path);
    if (mark_fails) {
      return Failure{"no metadata store"};
    }
    return {};
  }

  bool write_fails = false;
  bool mark_fails = false;
  // Mutable because the interface declares both operations const.
  mutable std::vector<std::pair<std::string, std::string>> written;
  mutable std::vector<std::string> marked;
};

class CreateDesktopLinkTest : public ::testing::Test {
 protected:
  void CreateLink(const std::string& link_name = "Qelmara.lnk") {
    createDesktopLink(entries_, home_, "/opt/quorix games/quorixlogin", "", link_name, "Qelmara");
  }

  testing::TempFolder folder_;
  const std::string home_ = folder_.File("home");
  ScopedEnv config_env_{"XDG_CONFIG_HOME", nullptr};
  // The log lines go to this test's folder.
  testing::ScopedLogFile log_{folder_.File("log.txt")};
  RecordingDesktopEntries entries_;
};

TEST_F(CreateDesktopLinkTest, WritesTheEntryOnTheUsersDesktopAndMarksItTrusted) {
  std::filesystem::create_directories(home_ + "/.config");
  std::filesystem::create_directories(home_ + "/Bureau");
  folder_.Write("home/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");

  CreateLink();

  const std::string entry = home_ + "/Bureau/Qelmara.desktop";
  ASSERT_EQ(entries_.written.size(), 1u);
  EXPECT_EQ(entries_.written[0].first, entry);
  EXPECT_EQ(entries_.written[0].second,
            ReadFile(std::string(GAMELOGIN_TEST_DATA) + "/desktop_link/quorixlogin.desktop"));
  EXPECT_THAT(entries_.marked, ElementsAre(entry));
  EXPECT_EQ(folder_.Read("log.txt"), "");
}

TEST_F(CreateDesktopLinkTest, WithoutADesktopFolderNothingIsWritten) {
  // Without a user-dirs.dirs the folder falls back to Desktop below home. It does not exist here,
  // and the code logs that and returns without throwing or creating it.
  std::filesystem::create_directories(home_);
  CreateLink();
  EXPECT_THAT(entries_.written, IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(home_ + "/Desktop"));
  EXPECT_THAT(folder_.Read("log.txt"),
              HasSubstr("createDesktopLink: no desktop folder " + home_ + "/Desktop"));
}

TEST_F(CreateDesktopLinkTest, AWrongNameOrAFailedWriteIsAnError) {
  std::filesystem::create_directories(home_ + "/Desktop");
  EXPECT_THROW(CreateLink("Qelmara.url"), DesktopLinkError);
  entries_.write_fails = true;
  try {
    CreateLink();
    ADD_FAILURE() << "no error";
  } catch (const DesktopLinkError& error) {
    EXPECT_THAT(error.what(), HasSubstr("No space left on device"));
  }
  EXPECT_THAT(entries_.marked, IsEmpty());
}

TEST_F(CreateDesktopLinkTest, AMissingTrustMarkIsOnlyLogged) {
  std::filesystem::create_directories(home_ + "/Desktop");
  entries_.mark_fails = true;
  CreateLink();
  EXPECT_EQ(entries_.written.size(), 1u);
  EXPECT_THAT(folder_.Read("log.txt"),
              HasSubstr("createDesktopLink: not marked trusted: no metadata store"));
}

}  // namespace
}  // namespace gamelogin
