#include "update/desktop_link.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "fakes/scoped_env.h"
#include "fakes/scoped_log_file.h"
#include "fakes/temp_folder.h"

namespace gamelogin {
namespace {

using ::gamelogin::testing::ReadFile;
using ::gamelogin::testing::ScopedEnv;

TEST(DesktopLinkTest, EntryTextMatchesTheGoldenFile) {
  EXPECT_EQ(DesktopEntryText("/opt/quorix games/quorixlogin", "", "/opt/quorix games/", "Qelmara"),
            ReadFile(std::string(GAMELOGIN_TEST_DATA) + "/desktop_link/quorixlogin.desktop"));
}

TEST(DesktopLinkTest, EntryQuotesEveryCharacterThatWouldChangeTheCommand) {
  const std::string text =
      DesktopEntryText("/opt/a\"b$c`d%e\\f/run", "noupdate=1&x=$HOME", "/opt/", "Q\nR");
  EXPECT_NE(
      text.find("Exec=\"/opt/a\\\\\"b\\\\$c\\\\`d%%e\\\\\\\\f/run\" \"noupdate=1&x=\\\\$HOME\"\n"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("Name=Q\\nR\n"), std::string::npos) << "a line break cannot add a key";
}

TEST(DesktopLinkTest, LinkNameRule) {
  EXPECT_EQ(DesktopLinkPath("/home/p/Desktop", "Qelmara.lnk"), "/home/p/Desktop/Qelmara.desktop");
  EXPECT_EQ(DesktopLinkPath("/home/p/Desktop", "Qelmara.Lnk"), "/home/p/Desktop/Qelmara.desktop");
  for (const char* name : {"Qelmara.url", "Qelmara", "lnk", "Qelmara.lnk.txt"}) {
    SCOPED_TRACE(name);
    try {
      DesktopLinkPath("/home/p/Desktop", name);
      ADD_FAILURE() << "accepted";
    } catch (const DesktopLinkError& error) {
      EXPECT_EQ(error.what(), std::string(kLinkExtensionError));
    }
  }
}

TEST(DesktopLinkTest, DesktopFolderFromUserDirs) {
  const std::string home = "/home/p";
  EXPECT_EQ(DesktopFolderFromUserDirs("# comment\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", home),
            "/home/p/Schreibtisch");
  EXPECT_EQ(DesktopFolderFromUserDirs("XDG_DESKTOP_DIR=\"/data/desk/\"\r\n", home), "/data/desk");
  EXPECT_EQ(DesktopFolderFromUserDirs("XDG_DOWNLOAD_DIR=\"$HOME/dl\"\n", home), "");
  EXPECT_EQ(DesktopFolderFromUserDirs("XDG_DESKTOP_DIR=\"$HOME/\"\n", home), "")
      << "the home folder means no desktop";
  EXPECT_EQ(DesktopFolderFromUserDirs("XDG_DESKTOP_DIR=\"relative\"\n", home), "");
}

class CreateDesktopLinkTest : public ::testing::Test {
 protected:
  testing::TempFolder home_;
  ScopedEnv homeEnv_{"HOME", home_.Path() + "home"};
  ScopedEnv configEnv_{"XDG_CONFIG_HOME", home_.Path() + "home/.config"};
  // The log line of a missing desktop goes to this test's folder.
  testing::ScopedLogFile log_{home_.File("log.txt")};
};

TEST_F(CreateDesktopLinkTest, WritesAnExecutableEntryAndReplacesIt) {
  std::filesystem::create_directories(home_.File("home/.config"));
  std::filesystem::create_directories(home_.File("home/Bureau"));
  home_.Write("home/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
  const std::string entry = home_.File("home/Bureau/Qelmara.desktop");
  home_.Write("home/Bureau/Qelmara.desktop", "old");

  createDesktopLink("/opt/quorix games/quorixlogin", "", "Qelmara.lnk", "Qelmara");

  EXPECT_EQ(ReadFile(entry),
            ReadFile(std::string(GAMELOGIN_TEST_DATA) + "/desktop_link/quorixlogin.desktop"));
  struct stat info {};
  ASSERT_EQ(::stat(entry.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0755u);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& item :
       std::filesystem::directory_iterator(home_.File("home/Bureau"))) {
    ++files;
  }
  EXPECT_EQ(files, 1u) << "nothing is left beside the entry";
}

TEST_F(CreateDesktopLinkTest, WithoutADesktopFolderNothingIsWritten) {
  std::filesystem::create_directories(home_.File("home"));
  createDesktopLink("/opt/quorixlogin", "", "Qelmara.lnk", "Qelmara");
  EXPECT_FALSE(std::filesystem::exists(home_.File("home/Desktop")));
  EXPECT_NE(home_.Read("log.txt").find("createDesktopLink: no desktop folder " +
                                       home_.File("home/Desktop")),
            std::string::npos);
}

TEST_F(CreateDesktopLinkTest, WrongNameAndUnwritableFolderAreErrors) {
  std::filesystem::create_directories(home_.File("home/Desktop"));
  EXPECT_THROW(createDesktopLink("/opt/quorixlogin", "", "Qelmara.url", "Qelmara"),
               DesktopLinkError);
  std::filesystem::create_directories(home_.File("home/Desktop/Qelmara.desktop"));
  EXPECT_THROW(createDesktopLink("/opt/quorixlogin", "", "Qelmara.lnk", "Qelmara"),
               DesktopLinkError)
      << "a folder in the entry's place cannot be replaced";
}

}  // namespace
}  // namespace gamelogin
