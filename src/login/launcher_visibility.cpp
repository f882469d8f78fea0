#include "login/launcher_visibility.h"

namespace gamelogin {

PutAwayStep LauncherVisibility::ShowHide(const HideFacts& facts, bool in_game,
                                         bool phase_minimized) {
  PutAwayStep step;
  if (shown_ && !phase_minimized) {
    // This call hides, where something can bring the launcher back.
    const HideDecision hide = DecideHide(facts);
    step.LogLine = hide.LogLine;
    if (hide.Action == PutAway::StayShown) {
      return step;
    }
    if (hide.Action == PutAway::Minimize) {
      shown_ = false;
      step.Minimize = true;
      return step;
    }
  }
  step.ShowHide = ToggleShowHide(shown_, in_game, phase_minimized);
  return step;
}

PutAwayStep LauncherVisibility::Minimize(const HideFacts& facts, bool in_game,
                                         bool phase_minimized) {
  const HideDecision minimize = DecideMinimize(facts);
  PutAwayStep step;
  step.LogLine = minimize.LogLine;
  switch (minimize.Action) {
    case PutAway::Minimize:
      step.Minimize = true;
      break;
    case PutAway::Hide:
      // Hidden as F9 hides, so that the tray or F9 brings it back.
      shown_ = true;
      step.ShowHide = ToggleShowHide(shown_, in_game, phase_minimized);
      break;
    case PutAway::StayShown:
      break;
  }
  return step;
}

}  // namespace gamelogin
