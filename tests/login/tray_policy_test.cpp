/*
 * Checks which tray icon a session gets and what hiding or minimising the launcher turns into on
 * different desktops. Both decisions work from the same three facts and must leave the user a way
 * to get the launcher back.
 */
#include "login/tray_policy.h"

#include <gtest/gtest.h>

namespace gamelogin {
namespace {

TEST(ChooseTrayKind, StatusNotifierWhereTheSessionWatchesForItems) {
  EXPECT_EQ(ChooseTrayKind(true), TrayKind::StatusNotifier);
  EXPECT_EQ(ChooseTrayKind(false), TrayKind::XEmbed);
}

TEST(DecideHide, NeverPutsTheLauncherWhereNothingCouldBringItBack) {
  using A = PutAway;
  // The facts are, in order: a tray icon is shown, F9 reaches the launcher, the desktop can
  // minimise. Either of the first two is enough for hiding.
  const struct {
    const char* desktop;
    HideFacts facts;
    PutAway hide;
    PutAway minimize;
  } cases[] = {
      {"Plasma: StatusNotifier item, F9 through the portal", {true, true, true}, A::Hide, A::Minimize},
      {"X11 desktop with a tray and the key grab", {true, true, true}, A::Hide, A::Minimize},
      {"tray icon, F9 only while focused (Xwayland)", {true, false, true}, A::Hide, A::Minimize},
      {"no tray, key grab on a plain X server", {false, true, true}, A::Hide, A::Minimize},
      {"stock GNOME on Wayland: no tray, no global F9", {false, false, true}, A::Minimize, A::Minimize},
      {"sway with its bar's tray", {true, false, false}, A::Hide, A::Hide},
      {"sway, F9 held by the key grab", {false, true, false}, A::Hide, A::Hide},
      {"sway without a bar", {false, false, false}, A::StayShown, A::StayShown},
  };
  for (const auto& c : cases) {
    const HideDecision hide = DecideHide(c.facts);
    EXPECT_EQ(hide.Action, c.hide) << c.desktop;
    // A line is due exactly when the action differs from the request. With sway's tray, hiding is
    // silent, while minimising becomes Hide and is logged.
    EXPECT_EQ(hide.LogLine.has_value(), c.hide != A::Hide) << c.desktop;
    const HideDecision minimize = DecideMinimize(c.facts);
    EXPECT_EQ(minimize.Action, c.minimize) << c.desktop;
    EXPECT_EQ(minimize.LogLine.has_value(), c.minimize != A::Minimize) << c.desktop;
  }
  // The empty braces take the defaults of HideFacts, which are not all false: this case is
  // minimised, while the all-false row stays shown.
  EXPECT_EQ(*DecideHide({}).LogLine,
            "hide: minimised instead, nothing could bring the launcher back (no tray icon shown, "
            "F9 does not reach the launcher)");
  EXPECT_EQ(*DecideMinimize({false, false, false}).LogLine,
            "minimise: stays shown, the desktop cannot minimise and nothing could bring the "
            "launcher back (no tray icon shown, F9 does not reach the launcher)");
}

}  // namespace
}  // namespace gamelogin
