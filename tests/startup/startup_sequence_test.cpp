#include "startup/startup_sequence.h"

#include <gtest/gtest.h>

#include "startup/update_mode.h"

namespace gamelogin {
namespace {

TEST(ReadStartFlags, OnlyTheExactValueOneSwitches) {
  const struct {
    const char* argument;
    bool auto_update, start_ani, auto_run;
  } cases[] = {
      {"", true, false, false},
      {"hello", true, false, false},
      {"noupdate=1&startani=1", false, true, false},
      {"autorun=1&noupdate=1&startani=1", false, true, true},
      {"noupdate=0", true, false, false},
      {"noupdate=true", true, false, false},
      {"noupdate=11", true, false, false},
      {"NoUpdate=1", false, false, false},  // the first pair is compared ignoring case
      {"startani=1", true, true, false},
  };
  for (const auto& c : cases) {
    const StartFlags flags = ReadStartFlags(c.argument);
    EXPECT_EQ(flags.AutoUpdate, c.auto_update) << c.argument;
    EXPECT_EQ(flags.StartAni, c.start_ani) << c.argument;
    EXPECT_EQ(flags.AutoRun, c.auto_run) << c.argument;
  }
}

// The plain names must match in full and in case, so "GameLogin" and "gamelogin2" are not taken.
// In longer names the parts may come in either order, but "login2024" without the underscore does
// not count.
TEST(IsDevelopmentBuildName, MatchesTheDevelopmentNames) {
  const struct {
    const char* name;
    bool asks;
  } cases[] = {
      {"gamelogin", true},        {"gamelogin.exe", true},   {"GameLogin", false},
      {"gamelogin2", false},      {"pyklogin_upx", true},    {"pyklogin_upx.exe", true},
      {"x_upx_login_2024", true}, {"login_2024_upx_", true}, {"x_upx_login2024", false},
      {"quorixlogin", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsDevelopmentBuildName(c.name), c.asks) << c.name;
  }
}

// The process id keeps temporary file names of parallel runs apart. The first number in the
// address tail is the largest 32-bit unsigned value, which would print as -1 if it were handled as
// signed.
TEST(StartupNames, TempFileAndVersionAddress) {
  EXPECT_EQ(UpdateTempFilePath("/tmp/gamelogin-0/", 1234, "zur_4417"),
            "/tmp/gamelogin-0/aa_1234.zur_4417.quorix.tmp");
  LauncherProfile profile;
  profile.VersionPageUrl = "http://res/ravnwd/4417/loginver.html";
  const std::string base = VersionUrlBase(profile);
  EXPECT_EQ(base, "http://res/ravnwd/4417/loginver.html?cldver=");
  EXPECT_EQ(VersionUrlWithTail(base, 4294967295u, 2147483646),
            "http://res/ravnwd/4417/loginver.html?cldver=4294967295_2147483646");
}

// The id, the title and the login address all appear in the question, so whoever answers can see
// which build is asking.
TEST(StartupNames, DevelopmentQuestionUsesIdTitleAndLoginPage) {
  LauncherProfile profile;
  profile.AgentId = "4417";
  profile.GameTitle = "4417Qelmara";
  profile.LoginUrl = "http://h/ravn/login/index.php";
  EXPECT_EQ(DevelopmentBuildQuestion(profile),
            "4417(4417Qelmara:http://h/ravn/login/index.php)调试版：是否关闭自动更新??");
}

TEST(ChooseStartMode, TableOfRoles) {
  // The widget role needs both the switch and the profile; a widget on the display ends a
  // second widget at once and keeps a normal start from starting another.
  const struct {
    bool start_ani;
    bool desktop_widget;
    bool widget_runs;
    StartMode mode;
    bool starts_widget;
  } cases[] = {
      {false, false, false, StartMode::Normal, false},
      {false, false, true, StartMode::Normal, false},
      {false, true, false, StartMode::Normal, true},
      {false, true, true, StartMode::Normal, false},
      {true, false, false, StartMode::Normal, false},
      {true, false, true, StartMode::Normal, false},
      {true, true, false, StartMode::WidgetOnly, false},
      {true, true, true, StartMode::WidgetAlreadyRuns, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "startani " << c.start_ani << ", widget "
                                      << c.desktop_widget << ", running " << c.widget_runs);
    StartFlags flags;
    flags.StartAni = c.start_ani;
    LauncherProfile profile;
    profile.DesktopWidget = c.desktop_widget;
    profile.UpdateMode = 1;
    const StartMode mode = ChooseStartMode(flags, profile, c.widget_runs);
    EXPECT_EQ(mode, c.mode);
    // Known before the display is asked, and the same answer.
    EXPECT_EQ(StartShowsWindows(flags, profile), mode == StartMode::Normal);
    EXPECT_EQ(mode == StartMode::Normal && ShouldStartDesktopWidget(profile, c.widget_runs),
              c.starts_widget);
  }
}

TEST(UpdateModeRunsLauncher, OnlyOneAndTwo) {
  EXPECT_FALSE(UpdateModeRunsLauncher(0));
  EXPECT_TRUE(UpdateModeRunsLauncher(1));
  EXPECT_TRUE(UpdateModeRunsLauncher(2));
  EXPECT_FALSE(UpdateModeRunsLauncher(3));
}

// The default flags alone would lead to a normal start, so the false answer comes from the update
// mode.
TEST(StartShowsWindows, NotWithAnUpdateModeThatEnds) {
  LauncherProfile profile;
  for (const int32_t mode : {0, 3}) {
    profile.UpdateMode = mode;
    EXPECT_FALSE(StartShowsWindows(StartFlags{}, profile)) << "update mode " << mode;
  }
}

}  // namespace
}  // namespace gamelogin
