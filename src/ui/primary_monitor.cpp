/*
 * Picks one monitor from the default display, which must already be open when this is called.
 */
#include "ui/primary_monitor.h"

#include <gdkmm/display.h>

namespace gamelogin {

Glib::RefPtr<Gdk::Monitor> PrimaryMonitor() {
  const Glib::RefPtr<Gdk::Display> display = Gdk::Display::get_default();
  Glib::RefPtr<Gdk::Monitor> monitor = display->get_primary_monitor();
  if (!monitor) {
    monitor = display->get_monitor(0);
  }
  return monitor;
}

}  // namespace gamelogin
