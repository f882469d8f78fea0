#include "login/skin_family.h"

#include <gtest/gtest.h>

namespace gamelogin {
namespace {

TEST(SkinFamily, TheSkinLeavesAndReturnsWithTheMinimisedLoginWindow) {
  SkinFamily family;
  const SkinFamilyStep gone = family.LoginMinimized(true, true);
  EXPECT_TRUE(gone.HideSkin);
  EXPECT_FALSE(gone.Raise);
  // The window manager's second report of the same state changes nothing.
  const SkinFamilyStep again = family.LoginMinimized(true, false);
  EXPECT_FALSE(again.HideSkin || again.ShowSkin);
  const SkinFamilyStep back = family.LoginMinimized(false, false);
  EXPECT_TRUE(back.ShowSkin);
  EXPECT_TRUE(back.Raise);
  EXPECT_FALSE(family.LoginMinimized(false, true).ShowSkin);
}

TEST(SkinFamily, ASkinHiddenByTheLauncherIsNotBroughtBackByARestore) {
  // In the game the skin is hidden: minimising and restoring the login window (from the
  // taskbar) must not bring it up over the game.
  SkinFamily in_game;
  EXPECT_FALSE(in_game.LoginMinimized(true, false).HideSkin);
  EXPECT_FALSE(in_game.LoginMinimized(false, false).ShowSkin);

  // F9 hides the launcher while it is minimised: the skin is the hide's to give back now.
  SkinFamily hidden;
  EXPECT_TRUE(hidden.LoginMinimized(true, true).HideSkin);
  hidden.ShownOrHidden();
  EXPECT_FALSE(hidden.LoginMinimized(false, false).ShowSkin);
}

TEST(SkinFamily, TheSkinMinimisedByTheWindowManagerTakesTheLoginWindowAlong) {
  SkinFamily family;
  EXPECT_TRUE(family.SkinMinimized(true).MinimizeLogin);
  EXPECT_TRUE(family.LoginMinimized(true, true).HideSkin);
  // Already away together: nothing more to minimise.
  EXPECT_FALSE(family.SkinMinimized(true).MinimizeLogin);
  EXPECT_FALSE(family.SkinMinimized(false).MinimizeLogin);
  EXPECT_TRUE(family.LoginMinimized(false, false).ShowSkin);
}

}  // namespace
}  // namespace gamelogin
