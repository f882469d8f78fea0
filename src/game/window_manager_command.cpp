#include "game/window_manager_command.h"

namespace gamelogin {

WindowManagerCommand CommandOfStateChange(const WindowStateChange& change) {
  WindowManagerCommand command;
  if (change.Iconified && !change.WasIconified) {
    command.MinimizeApplication = true;
    return command;
  }
  if (change.WasIconified && !change.Iconified) {
    command.FocusGame = true;
    // A window that was maximised comes back maximised: placing it from the state file would
    // leave it at its normal bounds while the window manager still calls it maximised.
    if (!change.Maximized && !change.MaximizedByLauncher) {
      command.PlaceWindow = true;
    }
    return command;
  }
  if (change.Maximized && !change.WasMaximized) {
    command.FocusGame = true;
    command.ShowMaximized = true;
    return command;
  }
  if (change.WasMaximized && !change.Maximized) {
    command.PlaceWindow = true;
    command.FocusGame = true;
    command.ShowMaximized = false;
  }
  return command;
}

}  // namespace gamelogin
