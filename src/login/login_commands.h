// The launcher's commands as decisions: hide/show (F9, tray), reload (F5, menu), and the
// z-order of the login window's BringLoginToFront. The launcher's commands (src/app) and the
// login window apply what these return.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gamelogin {

struct ShowHidePlan {
  // Visibility of the login window and the background window.
  bool LoginWindowsVisible = false;
  // Visibility of the game window (when it exists).
  bool GameWindowVisible = false;
  // Restore from minimised, then BringLoginToFront.
  bool BringToFront = false;
};

// Show/hide: flips `show_main_form`, the launcher's remembered visibility (it starts
// visible). While the game runs the login windows stay hidden and the game window follows
// the flag; otherwise the login windows follow it. `minimized`: the window of the current
// phase is minimised, so the player sees no launcher: the call shows it, whatever the flag
// said (a minimised launcher that F9 "hid" would be gone from the taskbar too).
ShowHidePlan ToggleShowHide(bool& show_main_form, bool in_game, bool minimized = false);

struct ReloadPlan {
  std::optional<std::string> ReloadGame;  // NavigateGame with this address
  bool ReloadLogin = false;               // LoginWeb(LoginUrl)
  std::vector<std::string> LogLines;
};

struct ReloadInputs {
  bool GameWindowShowing = false;
  std::string GameUrl;
  bool LoginWindowShowing = false;
  bool InGame = false;
};

// Reload: the game page while the game runs and its window shows, otherwise
// the login page while the login window shows.
ReloadPlan PlanReload(const ReloadInputs& inputs);

// The login window is raised onto its skin, never kept above other programs: the two act as
// one window, which another program the player turns to may cover.
struct FrontPlan {
  std::vector<std::string> LogLines;
  // The background window takes the foreground (outside a message box).
  bool ForegroundBackground = false;
  // The progress window goes above the login window.
  bool ProgressTopmost = false;
};

// BringLoginToFront: the background window and the login window are raised in any case.
FrontPlan PlanBringLoginToFront(bool message_box_showing, bool progress_window_visible);

}  // namespace gamelogin
