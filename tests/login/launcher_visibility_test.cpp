/*
 * Plays sequences of show/hide keys, minimise clicks and restores on several kinds of desktop and
 * checks what the launcher does at each step. A LauncherVisibility object remembers its state from
 * one step to the next, so the order of the steps within a case matters. Each result is turned
 * into a short word and compared with the one in the table. The whole table runs twice, on the
 * login page and in a game.
 */
#include "login/launcher_visibility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gamelogin {
namespace {

// What a step did, in one word each: "minimise", "hide", "show", "show+front" (the windows of
// the phase shown and brought to the front), "stay"; with "+log" when it said why.
std::string Outcome(const PutAwayStep& step, bool in_game) {
  std::string outcome;
  // A minimise is looked at first, so a step that sets it is reported as such whatever else it
  // holds.
  if (step.Minimize) {
    outcome = "minimise";
  } else if (step.ShowHide) {
    const ShowHidePlan& plan = *step.ShowHide;
    // Just the window of the current phase decides between shown and hidden, which lets one table
    // serve both phases.
    const bool shown = in_game ? plan.GameWindowVisible : plan.LoginWindowsVisible;
    EXPECT_FALSE(in_game && plan.LoginWindowsVisible) << "the login windows stay away in a game";
    outcome = shown ? (plan.BringToFront ? "show+front" : "show") : "hide";
  } else {
    outcome = "stay";
  }
  return step.LogLine ? outcome + "+log" : outcome;
}

enum class Ask { ShowHide, MinimizeButton, LoginRestored };

struct Step {
  Ask ask;
  // The window of the phase is minimised when asked.
  bool minimized;
  // Left empty for LoginRestored, which gives no result to compare.
  const char* outcome;
};

TEST(LauncherVisibility, ShowHideAndMinimiseOnEachKindOfDesktop) {
  // The first value is true on the desktops with a tray icon and the third on those with a
  // minimised state; the second is false on all four.
  const HideFacts tray{true, false, true};
  const HideFacts nothing_brings_back{false, false, true};
  const HideFacts no_minimise_with_tray{true, false, false};
  const HideFacts no_way_at_all{false, false, false};
  // With neither a tray icon nor a minimised state, a launcher that went away could not be brought
  // back, so it stays and logs why. Where it can still be minimised, F9 does that instead of
  // hiding.
  const struct {
    const char* desktop;
    HideFacts facts;
    std::vector<Step> steps;
  } cases[] = {
      {"a tray icon: F9 hides and shows",
       tray,
       {{Ask::ShowHide, false, "hide"}, {Ask::ShowHide, false, "show+front"}}},
      {"a tray icon: F9 on a minimised launcher shows it, the next F9 hides",
       tray,
       {{Ask::ShowHide, true, "show+front"}, {Ask::ShowHide, false, "hide"}}},
      {"a tray icon: the minimise button minimises, F9 then brings it back",
       tray,
       {{Ask::MinimizeButton, false, "minimise"}, {Ask::ShowHide, true, "show+front"}}},
      {"nothing brings it back: F9 minimises, the taskbar restores, F9 minimises again",
       nothing_brings_back,
       {{Ask::ShowHide, false, "minimise+log"},
        {Ask::LoginRestored, false, ""},
        {Ask::ShowHide, false, "minimise+log"}}},
      {"nothing brings it back: F9 minimises, F9 on the minimised launcher shows it",
       nothing_brings_back,
       {{Ask::ShowHide, false, "minimise+log"}, {Ask::ShowHide, true, "show+front"}}},
      // The game window came back from the taskbar, which the login window's restore does
      // not see: the next F9 only takes up the flag again and shows.
      {"nothing brings it back: restored without the login window, F9 shows first",
       nothing_brings_back,
       {{Ask::ShowHide, false, "minimise+log"},
        {Ask::ShowHide, false, "show+front"},
        {Ask::ShowHide, false, "minimise+log"}}},
      {"no minimised state, a tray icon: the minimise button hides, every time",
       no_minimise_with_tray,
       {{Ask::MinimizeButton, false, "hide+log"},
        {Ask::ShowHide, false, "show+front"},
        {Ask::MinimizeButton, false, "hide+log"},
        {Ask::MinimizeButton, false, "hide+log"}}},
      {"no way back at all: the launcher stays, whatever is asked",
       no_way_at_all,
       {{Ask::ShowHide, false, "stay+log"},
        {Ask::MinimizeButton, false, "stay+log"},
        {Ask::ShowHide, false, "stay+log"}}},
  };
  for (const bool in_game : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.desktop) + (in_game ? " (in a game)" : " (login page)"));
      // A new object for each case and phase, so no case starts from the state the last one left.
      LauncherVisibility visibility;
      for (size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        switch (step.ask) {
          case Ask::ShowHide:
            EXPECT_EQ(Outcome(visibility.ShowHide(c.facts, in_game, step.minimized), in_game),
                      step.outcome)
                << "step " << i;
            break;
          case Ask::MinimizeButton:
            // The minimise button does not toggle: on the desktop without a minimised state two
            // clicks in a row both give "hide+log", where a second F9 would show.
            EXPECT_EQ(Outcome(visibility.Minimize(c.facts, in_game, step.minimized), in_game),
                      step.outcome)
                << "step " << i;
            break;
          case Ask::LoginRestored:
            // This tells the object that the launcher is back on screen. Without it the next F9
            // would show first, as the case restored without the login window expects.
            visibility.LoginRestored();
            break;
        }
      }
    }
  }
}

}  // namespace
}  // namespace gamelogin
