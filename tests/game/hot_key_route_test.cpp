/*
 * Checks, session by session, how F9 gets to the launcher. One set of facts per row feeds three
 * functions: whether to ask the desktop portal, whether the key arrives without a launcher window
 * in focus, and the line that reports the route. The rows cover the portal before it is asked and
 * after each kind of answer.
 */
#include "game/hot_key_route.h"

#include <gtest/gtest.h>

namespace gamelogin {
namespace {

TEST(HotKeyRoute, ThePortalServesF9WhereTheXGrabCannotReachAHiddenLauncher) {
  using P = PortalShortcut;
  const struct {
    const char* session;
    // In order: a Wayland session, the X grab held, the portal's answer. Asking is wanted only in
    // the row that has Wayland and NotAsked; once there is an answer, even a refusal, the question
    // is not repeated.
    HotKeyFacts facts;
    bool askPortal;
    bool reaches;
    const char* line;
  } cases[] = {
      {"X11 session", {false, true, P::NotAsked}, false, true, "F9: X key grab"},
      {"X11 session, F9 taken by another program",
       {false, false, P::NotAsked},
       false,
       false,
       "F9: no global hot key"},
      {"Plasma on Wayland, before asking",
       {true, true, P::NotAsked},
       true,
       false,
       "F9: X key grab while a launcher window has the focus"},
      {"Plasma on Wayland",
       {true, true, P::Bound},
       false,
       true,
       "F9: desktop portal global shortcut, and the X key grab while a launcher window has the "
       "focus"},
      {"GNOME on Wayland",
       {true, true, P::NotOffered},
       false,
       false,
       "F9: X key grab while a launcher window has the focus (the desktop portal offers no "
       "global shortcuts)"},
      {"portal said no",
       {true, true, P::Refused},
       false,
       false,
       "F9: X key grab while a launcher window has the focus (the desktop portal refused the "
       "global shortcut: cancelled)"},
      {"Wayland only, portal bound",
       {true, false, P::Bound},
       false,
       true,
       "F9: desktop portal global shortcut"},
      {"Wayland only, no portal",
       {true, false, P::NotOffered},
       false,
       false,
       "F9: no X key grab (the desktop portal offers no global shortcuts)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WantsPortalShortcut(c.facts), c.askPortal) << c.session;
    EXPECT_EQ(HotKeyReachesLauncher(c.facts), c.reaches) << c.session;
    // The reason is passed for every row but may show only in the Refused line.
    EXPECT_EQ(HotKeyRouteLine(c.facts, "cancelled"), c.line) << c.session;
  }
}

}  // namespace
}  // namespace gamelogin
