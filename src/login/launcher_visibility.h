// The launcher's remembered visibility and what show/hide (F9, the tray, the game window's
// tray button) and the login window's minimise button do with it. Hiding needs a way back:
// where no tray icon shows and F9 cannot reach a hidden launcher, "hide" minimises instead,
// and where the desktop cannot minimise either, the launcher stays (tray_policy.h). The
// launcher's commands (src/app) ask this and carry the step out on the windows.
#pragma once

#include <optional>
#include <string>

#include "login/login_commands.h"
#include "login/tray_policy.h"

namespace gamelogin {

struct PutAwayStep {
  // Minimise the launcher's shown windows.
  bool Minimize = false;
  // Show or hide the windows as planned.
  std::optional<ShowHidePlan> ShowHide;
  // Why, when the step is not what was asked.
  std::optional<std::string> LogLine;
};

class LauncherVisibility {
 public:
  // Show/hide. `in_game`: the game runs; `phase_minimized`: the window of the current phase
  // (login or game) is minimised, so the player sees no launcher and the call shows it.
  PutAwayStep ShowHide(const HideFacts& facts, bool in_game, bool phase_minimized);
  // The login window's minimise button.
  PutAwayStep Minimize(const HideFacts& facts, bool in_game, bool phase_minimized);
  // The login window is back on screen from minimised: a "hide" that minimised is over, and
  // the next one hides again.
  void LoginRestored() { shown_ = true; }

 private:
  // Flipped by every show/hide; the launcher starts shown.
  bool shown_ = true;
};

}  // namespace gamelogin
