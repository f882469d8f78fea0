// The game window's state as the window manager changes it (from the taskbar, the dock, its
// keyboard shortcuts or window menu), read as the system commands the window answers:
// minimise takes the whole launcher down, a restore places the window from the state file
// again and focuses the game page, a maximise focuses the page; and the title strip's
// maximise and restore buttons follow the state the window is really in.
#pragma once

#include <optional>

namespace gamelogin {

struct WindowStateChange {
  bool WasIconified = false;
  bool Iconified = false;
  // Maximised (or full-screen) by the window manager, before and now.
  bool WasMaximized = false;
  bool Maximized = false;
  // Maximised by the launcher itself (its own button, a double-click on the title, the game
  // page's "full"), which the window manager does not know of.
  bool MaximizedByLauncher = false;
};

struct WindowManagerCommand {
  // Minimise the launcher's other windows too.
  bool MinimizeApplication = false;
  // PlaceWindow(true): the placement from the state file, buttons in the normal state.
  bool PlaceWindow = false;
  bool FocusGame = false;
  // The buttons to show: the restore button (true) or the maximise button (false).
  std::optional<bool> ShowMaximized;

  friend bool operator==(const WindowManagerCommand&, const WindowManagerCommand&) = default;
};

WindowManagerCommand CommandOfStateChange(const WindowStateChange& change);

}  // namespace gamelogin
