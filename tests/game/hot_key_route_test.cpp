/*
 * Checks how F9 gets to the launcher and how that route is described in one line of text.
 * HotKeyFacts combines the session kind, whether the X key grab was obtained and how the desktop
 * portal stands. From these facts come the decision to ask the portal, whether F9 works globally,
 * and whether plain key presses must stand in for it. A portal's answer first passes through
 * JudgeBindAnswer, whose result supplies the portal state and the detail for the line.
 */
#include "game/hot_key_route.h"

#include <gtest/gtest.h>

#include <vector>

namespace gamelogin {
namespace {

// On Wayland a held X grab does not count as reaching the launcher, since it works only while a
// launcher window has the focus. There, only a bound portal shortcut does.
TEST(HotKeyRoute, ThePortalServesF9WhereTheXGrabCannotReachAHiddenLauncher) {
  using P = PortalShortcut;
  const struct {
    const char* session;
    HotKeyFacts facts;
    bool ask_portal;
    bool reaches;
    const char* line;
  } cases[] = {
      {"X11 session", {false, true, P::NotAsked}, false, true, "F9: X key grab"},
      {"X11 session, F9 taken by another program",
       {false, false, P::NotAsked},
       false,
       false,
       "F9: no global hot key, pressed in a launcher window only"},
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
       "F9: pressed in a launcher window only (the desktop portal offers no global shortcuts)"},
  };
  for (const auto& c : cases) {
    // Once the portal has answered, whether Bound, NotOffered or Refused, it is not asked again.
    // On X11 it is not asked even when another program holds F9.
    EXPECT_EQ(WantsPortalShortcut(c.facts), c.ask_portal) << c.session;
    EXPECT_EQ(HotKeyReachesLauncher(c.facts), c.reaches) << c.session;
    // A key press is the hot key only where no global way takes F9 before the window.
    EXPECT_EQ(HotKeyFromKeyPresses(c.facts), !c.facts.XGrab && c.facts.Portal != P::Bound)
        << c.session;
    // The detail is why the portal refused; a bound shortcut's is its key.
    const char* detail = c.facts.Portal == P::Refused ? "cancelled" : "";
    EXPECT_EQ(HotKeyRouteLine(c.facts, detail), c.line) << c.session;
  }
}

// The answer is searched for the given id, wherever it stands in the list. An empty list and a
// list of other ids both mean refused, but with different reasons. An empty key text still counts
// as bound, and the line then leaves out the "bound to" part.
TEST(HotKeyRoute, OnlyABindingThatNamesTheShortcutCountsAsBound) {
  using P = PortalShortcut;
  const struct {
    const char* answer;
    std::vector<BoundShortcut> bound;
    PortalShortcut portal;
    const char* line;
  } cases[] = {
      // Plasma 5.27 answered an F9 it could not take with an empty list.
      {"empty",
       {},
       P::Refused,
       "F9: X key grab while a launcher window has the focus (the desktop portal refused the "
       "global shortcut: it bound no shortcut)"},
      {"the launcher's shortcut",
       {{"showhide", "F9"}},
       P::Bound,
       "F9: desktop portal global shortcut (bound to F9), and the X key grab while a launcher "
       "window has the focus"},
      {"bound to another key",
       {{"other", ""}, {"showhide", "Meta+F9"}},
       P::Bound,
       "F9: desktop portal global shortcut (bound to Meta+F9), and the X key grab while a "
       "launcher window has the focus"},
      {"bound without saying to what",
       {{"showhide", ""}},
       P::Bound,
       "F9: desktop portal global shortcut, and the X key grab while a launcher window has the "
       "focus"},
      {"someone else's shortcut only",
       {{"other", "F9"}},
       P::Refused,
       "F9: X key grab while a launcher window has the focus (the desktop portal refused the "
       "global shortcut: it bound other shortcuts only)"},
  };
  for (const auto& c : cases) {
    const PortalBindJudgement judged = JudgeBindAnswer(c.bound, "showhide");
    EXPECT_EQ(judged.Portal, c.portal) << c.answer;
    // Wayland with the grab held is fixed here, so the portal state alone decides whether F9
    // reaches a hidden launcher.
    const HotKeyFacts facts{true, true, judged.Portal};
    EXPECT_EQ(HotKeyReachesLauncher(facts), c.portal == P::Bound) << c.answer;
    EXPECT_EQ(HotKeyRouteLine(facts, judged.Detail), c.line) << c.answer;
  }
}

}  // namespace
}  // namespace gamelogin
