#include "widget/autorun_entry.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fakes/temp_folder.h"
#include "fakes/update_state_test.h"

namespace gamelogin {
namespace {

using ::gamelogin::testing::ReadFile;

constexpr const char* kWidget = "/tmp/gamelogin-1000/quorix_zurDesktopAniS5";
constexpr const char* kValueName = "quorix_zur_loginexe_5";

TEST(AutorunEntry, TextMatchesTheGoldenFile) {
  EXPECT_EQ(AutorunEntryText(kWidget, kValueName),
            ReadFile(std::string(GAMELOGIN_TEST_DATA) + "/widget/quorix_zur_loginexe_5.desktop"));
  EXPECT_EQ(AutorunEntryPath("/home/p/.config", kValueName),
            "/home/p/.config/autostart/quorix_zur_loginexe_5.desktop");
}

// Exec is escaped twice: a quote becomes \" for the quoted argument, and its backslash is then
// doubled for the entry's string value. One backslash thus ends up as four, a percent sign is
// doubled so that it does not start a field code, and a line break becomes the two characters \n.
TEST(AutorunEntry, PathCharactersCannotChangeTheCommand) {
  const std::string text = AutorunEntryText("/tmp/a b\"$x`%\\\n/w", "n\nExec=evil");
  EXPECT_NE(text.find("Exec=\"/tmp/a b\\\\\"\\\\$x\\\\`%%\\\\\\\\\\n/w\" "
                      "\"autorun=1&noupdate=1&startani=1\"\n"),
            std::string::npos)
      << text;
  // With the line break escaped, the rest of the name stays inside Name and cannot form an Exec
  // line of its own.
  EXPECT_NE(text.find("Name=n\\nExec=evil\n"), std::string::npos) << text;
}

TEST(AutorunEntry, LeftAloneOnlyWhenExecIsTheBareWidgetPath) {
  const struct {
    const char* name;
    std::string entry;
    bool left_alone;
  } cases[] = {
      {"bare path", "[Desktop Entry]\nExec=/tmp/gamelogin-1000/quorix_zurDesktopAniS5\n", true},
      {"blanks around =, CR LF",
       "[Desktop Entry]\r\nExec = /tmp/gamelogin-1000/quorix_zurDesktopAniS5\r\n", true},
      {"the written entry itself", AutorunEntryText(kWidget, kValueName), false},
      {"quoted path", "[Desktop Entry]\nExec=\"/tmp/gamelogin-1000/quorix_zurDesktopAniS5\"\n",
       false},
      {"path with parameters",
       "[Desktop Entry]\nExec=/tmp/gamelogin-1000/quorix_zurDesktopAniS5 startani=1\n", false},
      {"another program", "[Desktop Entry]\nExec=/usr/bin/true\n", false},
      {"Exec of another group",
       "[Desktop Entry]\nName=x\n[Desktop Action "
       "a]\nExec=/tmp/gamelogin-1000/quorix_zurDesktopAniS5\n",
       false},
      {"localised key only",
       "[Desktop Entry]\nExec[de]=/tmp/gamelogin-1000/quorix_zurDesktopAniS5\n", false},
      {"no entry", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AutorunEntryLeftAlone(c.entry, kWidget), c.left_alone);
  }
}

class RegisterAutorunTest : public testing::UpdateStateTest {
 protected:
  std::string Config() const { return folder_.File("config"); }
  std::string Entry() const { return AutorunEntryPath(Config(), kValueName); }
};

// Nothing here creates the config folder, so registering has to make it as well as autostart
// inside it.
TEST_F(RegisterAutorunTest, CreatesTheFolderAndWritesTheEntry) {
  RegisterAutorun(Config(), kValueName, kWidget);
  EXPECT_EQ(ReadFile(Entry()), AutorunEntryText(kWidget, kValueName));
  struct stat info {};
  ASSERT_EQ(::stat(Entry().c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(RegisterAutorunTest, ReplacesAnyOtherEntryAndKeepsTheBareOne) {
  std::filesystem::create_directories(Config() + "/autostart");
  folder_.Write("config/autostart/quorix_zur_loginexe_5.desktop",
                "[Desktop Entry]\nExec=/old/place/widget\n");
  RegisterAutorun(Config(), kValueName, kWidget);
  EXPECT_EQ(ReadFile(Entry()), AutorunEntryText(kWidget, kValueName));

  // The extra Name line would be lost in a rewrite, so equal text shows that the file was kept.
  const std::string bare = std::string("[Desktop Entry]\nName=mine\nExec=") + kWidget + "\n";
  folder_.Write("config/autostart/quorix_zur_loginexe_5.desktop", bare);
  RegisterAutorun(Config(), kValueName, kWidget);
  EXPECT_EQ(ReadFile(Entry()), bare);
}

TEST_F(RegisterAutorunTest, UnwritableFolderLeavesNoEntryAndALogLine) {
  // A file where the autostart folder belongs: neither the folder nor the entry can be made.
  std::filesystem::create_directories(Config());
  folder_.Write("config/autostart", "not a folder");
  RegisterAutorun(Config(), kValueName, kWidget);
  EXPECT_EQ(ReadFile(Config() + "/autostart"), "not a folder");
  // ASSERT ends the test here if nothing was logged, before the first element is read.
  ASSERT_EQ(LoggedTexts().size(), 1u);
  EXPECT_TRUE(LoggedTexts()[0].starts_with("RegisterAutorun failed: cannot create the folder of " +
                                           Entry()))
      << LoggedTexts()[0];
}

}  // namespace
}  // namespace gamelogin
