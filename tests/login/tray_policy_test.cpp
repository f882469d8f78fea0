/*
 * Pins two table-like decisions: which kind of tray icon a session gets, and whether hiding the
 * launcher has to become minimising because no way back exists.
 */
#include "login/tray_policy.h"

#include <gtest/gtest.h>

namespace gamelogin {
namespace {

TEST(ChooseTrayKind, StatusNotifierWhereTheSessionWatchesForItems) {
  EXPECT_EQ(ChooseTrayKind(true), TrayKind::StatusNotifier);
  EXPECT_EQ(ChooseTrayKind(false), TrayKind::XEmbed);
}

// One way back is enough: {true, false} and {false, true} still hide, and {false, false} alone
// minimises.
TEST(DecideHide, NeverHidesWhereNothingCouldBringTheLauncherBack) {
  const struct {
    const char* desktop;
    HideFacts facts;
    bool minimize;
  } cases[] = {
      {"Plasma: StatusNotifier item, F9 through the portal", {true, true}, false},
      {"X11 desktop with a tray and the key grab", {true, true}, false},
      {"tray icon, F9 only while focused (Xwayland)", {true, false}, false},
      {"no tray, key grab on a plain X server", {false, true}, false},
      {"stock GNOME on Wayland: no tray, no global F9", {false, false}, true},
  };
  for (const auto& c : cases) {
    const HideDecision decision = DecideHide(c.facts);
    EXPECT_EQ(decision.Minimize, c.minimize) << c.desktop;
    // The log line is present exactly when the window is minimised, so a normal hide stays silent.
    EXPECT_EQ(decision.LogLine.has_value(), c.minimize) << c.desktop;
  }
  EXPECT_EQ(*DecideHide({}).LogLine,
            "hide: minimised instead, nothing could bring the launcher back (no tray icon shown, "
            "F9 does not reach the launcher)");
}

}  // namespace
}  // namespace gamelogin
