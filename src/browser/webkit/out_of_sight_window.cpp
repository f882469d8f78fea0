#include "browser/webkit/out_of_sight_window.h"

namespace gamelogin {

OutOfSightWindow::OutOfSightWindow(int width, int height) : Gtk::Window(Gtk::WINDOW_POPUP) {
  set_default_size(width, height);
  set_accept_focus(false);
  // Pop-ups have no taskbar or pager entry anyway; the hints say so to whoever asks.
  set_skip_taskbar_hint(true);
  set_skip_pager_hint(true);
  set_can_focus(false);
  move(-width - 100, -height - 100);
}

}  // namespace gamelogin
