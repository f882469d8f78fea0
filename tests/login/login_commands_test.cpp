/*
 * Checks functions that decide what the launcher's commands should do and return it as a plan,
 * without touching a window. Show/hide works on a flag the caller keeps between calls. Reload
 * picks the login page or the game address, and bringing the login window forward depends on what
 * else is on screen. The plans also carry the log lines, which are compared in order.
 */
#include "login/login_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gamelogin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The flag is changed through its reference: the first call turns it off and hides, the second
// turns it on again and shows.
TEST(LoginCommandsTest, ShowHideTwiceOnTheLoginPage) {
  bool show_main_form = true;
  const ShowHidePlan first = ToggleShowHide(show_main_form, false);
  EXPECT_FALSE(first.LoginWindowsVisible);
  EXPECT_FALSE(first.GameWindowVisible);
  EXPECT_FALSE(first.BringToFront);
  const ShowHidePlan second = ToggleShowHide(show_main_form, false);
  EXPECT_TRUE(second.LoginWindowsVisible);
  EXPECT_FALSE(second.GameWindowVisible);
  EXPECT_TRUE(second.BringToFront);
  EXPECT_TRUE(show_main_form);
}

TEST(LoginCommandsTest, ShowHideTwiceInTheGameBringsBackOnlyTheGame) {
  bool show_main_form = true;
  const ShowHidePlan first = ToggleShowHide(show_main_form, true);
  EXPECT_FALSE(first.LoginWindowsVisible);
  EXPECT_FALSE(first.GameWindowVisible);
  const ShowHidePlan second = ToggleShowHide(show_main_form, true);
  EXPECT_FALSE(second.LoginWindowsVisible);
  EXPECT_TRUE(second.GameWindowVisible);
  EXPECT_TRUE(second.BringToFront);
}

TEST(LoginCommandsTest, ShowHideBringsBackAMinimisedLauncherFirst) {
  for (const bool in_game : {false, true}) {
    bool show_main_form = true;
    // The flag says shown, which would normally mean hide. The third argument marks the launcher
    // as minimised, so the call shows it and leaves the flag on.
    const ShowHidePlan shown = ToggleShowHide(show_main_form, in_game, true);
    EXPECT_TRUE(shown.BringToFront) << in_game;
    EXPECT_EQ(shown.LoginWindowsVisible, !in_game);
    EXPECT_EQ(shown.GameWindowVisible, in_game);
    // Back on screen, the next call hides again.
    EXPECT_TRUE(show_main_form);
    EXPECT_FALSE(ToggleShowHide(show_main_form, in_game).BringToFront);
  }
}

TEST(LoginCommandsTest, ReloadFollowsThePhase) {
  const ReloadPlan login = PlanReload({false, "", true, false});
  EXPECT_TRUE(login.ReloadLogin);
  EXPECT_FALSE(login.ReloadGame);
  EXPECT_THAT(login.LogLines, ElementsAre("F5 reload login_url!!!"));

  // ReloadGame holds the address to load, and is unset when the game is not to be reloaded.
  const ReloadPlan game = PlanReload({true, "http://g/game_gameboot.php?zoneid=3", false, true});
  EXPECT_FALSE(game.ReloadLogin);
  EXPECT_EQ(game.ReloadGame, "http://g/game_gameboot.php?zoneid=3");
  EXPECT_THAT(game.LogLines, ElementsAre("F5 reload game_url!!!"));

  // The game window hidden with F9 is not reloaded, and the login page is not touched.
  const ReloadPlan hidden = PlanReload({false, "http://g/x", false, true});
  // A game address alone is not enough for a reload, and a plan that reloads nothing logs nothing.
  EXPECT_FALSE(hidden.ReloadLogin);
  EXPECT_FALSE(hidden.ReloadGame);
  EXPECT_THAT(hidden.LogLines, IsEmpty());
}

TEST(LoginCommandsTest, BringToFrontLeavesTheMessageBoxOnTop) {
  const FrontPlan normal = PlanBringLoginToFront(false, false);
  EXPECT_THAT(normal.LogLines, ElementsAre("setwindowpos!"));
  EXPECT_TRUE(normal.ForegroundBackground);

  // With both flags set each adds its own line, the message box first, and the plain
  // "setwindowpos!" is gone. The background is not brought to the foreground, where it could cover
  // the box.
  const FrontPlan under_box = PlanBringLoginToFront(true, true);
  EXPECT_THAT(under_box.LogLines,
              ElementsAre("setwindowpos on messagebox!", "setwindowpos on checkupdate!"));
  EXPECT_FALSE(under_box.ForegroundBackground);
  EXPECT_TRUE(under_box.ProgressTopmost);
}

}  // namespace
}  // namespace gamelogin
