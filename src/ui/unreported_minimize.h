// Minimising where the display server never says that a window is minimised. Wayland's
// shell lets a program ask for it, yet tells no program that its window is minimised, and
// a request to show or activate the window leaves it so: only a window mapped afresh comes
// back. The windows the launcher minimised there are noted until they have the focus again
// or are hidden, so that the tray and F9 bring them back instead of hiding them.
#pragma once

#include <gtkmm/window.h>

namespace gamelogin {

// Asks the desktop to minimise `window`, and notes it where the display will not report it.
void MinimizeWindow(Gtk::Window& window);

// Whether `window` is minimised: as the display reports it, or as noted where it does not.
bool IsMinimized(const Gtk::Window& window);

// Gives a minimised window back: asked of the desktop where it reports minimised windows,
// mapped afresh where it does not.
void UnminimizeWindow(Gtk::Window& window);

}  // namespace gamelogin
