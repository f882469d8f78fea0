#include "widget/desktop_widget.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/temp_folder.h"
#include "fakes/update_state_test.h"
#include "util/ini_file.h"

namespace gamelogin {
namespace {

using ::gamelogin::testing::ReadFile;

TEST(WidgetProgramPath, TempFolderAndNameWithoutExe) {
  const struct {
    const char* exe_name;
    const char* path;
  } cases[] = {
      {"quorix_zurDesktopAniS5.exe", "/t/quorix_zurDesktopAniS5"},
      {"quorix_zurDesktopAniS5.EXE", "/t/quorix_zurDesktopAniS5"},
      {"widget", "/t/widget"},
      {"widget.exe.bak", "/t/widget.exe.bak"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exe_name);
    EXPECT_EQ(WidgetProgramPath("/t/", c.exe_name), c.path);
  }
  EXPECT_EQ(WidgetIniPath("/t/widget"), "/t/widget.ini");
}

class StartDesktopWidgetTest : public testing::UpdateStateTest {
 protected:
  void SetUp() override {
    UpdateStateTest::SetUp();
    folder_.Write("launcher", "launcher program bytes");
    ::chmod(Launcher().c_str(), 0751);
  }
  std::string Launcher() const { return folder_.File("launcher"); }
  std::string Temp() const { return folder_.Path(); }
  std::string Widget() const { return folder_.File("quorix_zurDesktopAniS5"); }
  DesktopWidgetStart Start() const { return {Launcher(), Temp(), "quorix_zurDesktopAniS5.exe"}; }
  // The launch is recorded before the outcome is decided, so started_ also counts attempts that
  // fail. The function holds a pointer to the fixture and must not outlive it.
  StartProgramFn Recorder(bool succeeds = true) {
    return [this, succeeds](const ProgramLaunch& launch) -> Result<void> {
      started_.push_back(launch);
      if (!succeeds) {
        return Failure{"cannot start " + launch.Argv.front()};
      }
      return {};
    };
  }
  std::vector<ProgramLaunch> started_;
};

TEST_F(StartDesktopWidgetTest, CopiesTheLauncherWritesItsPathAndStartsTheCopy) {
  // An existing copy must be replaced in full, not kept or appended to.
  folder_.Write("quorix_zurDesktopAniS5", "an older copy");
  StartDesktopWidget(Start(), Recorder());

  EXPECT_EQ(ReadFile(Widget()), "launcher program bytes");
  struct stat info {};
  ASSERT_EQ(::stat(Widget().c_str(), &info), 0);
  // SetUp gives the launcher the unusual mode 0751, which a newly created file would hardly get by
  // chance.
  EXPECT_EQ(info.st_mode & 0777, 0751u) << "the copy keeps the run bits";
  EXPECT_EQ(IniReadString(Widget() + ".ini", "setup", "srcpath", ""), Launcher());
  EXPECT_EQ(started_,
            (std::vector<ProgramLaunch>{{{Widget(), "startani=1&noupdate=1"}, Temp(), false}}));
  EXPECT_TRUE(LoggedTexts().empty());
}

// The copy fails because the source is missing and the start fails through the recorder, while the
// ini is still written between them. That makes two log lines, in the order of the steps.
TEST_F(StartDesktopWidgetTest, EachFailedStepLogsOnceAndTheOthersStillRun) {
  DesktopWidgetStart start = Start();
  start.LauncherPath = folder_.File("missing");
  StartDesktopWidget(start, Recorder(false));

  EXPECT_EQ(IniReadString(Widget() + ".ini", "setup", "srcpath", ""), start.LauncherPath);
  EXPECT_EQ(started_.size(), 1u);
  const std::vector<std::string> logged = LoggedTexts();
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0], "StartDesktopWidget failed: cannot read " + start.LauncherPath +
                           ": No such file or directory");
  EXPECT_EQ(logged[1], "StartDesktopWidget failed: cannot start " + Widget());
}

TEST_F(StartDesktopWidgetTest, WidgetStartsTheLauncherNamedInItsIni) {
  EXPECT_EQ(ReadWidgetSrcPath(Widget()), Widget()) << "without an ini the widget's own program";
  StartDesktopWidget(Start(), Recorder());
  EXPECT_EQ(ReadWidgetSrcPath(Widget()), Launcher());
  // The second field is the launcher's own folder, which in this fixture is the temp folder.
  EXPECT_EQ(LauncherLaunch(Launcher()), (ProgramLaunch{{Launcher()}, Temp(), false}));
}

}  // namespace
}  // namespace gamelogin
