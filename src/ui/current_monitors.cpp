#include "ui/current_monitors.h"

#include <gdkmm/display.h>
#include <gdkmm/monitor.h>

namespace gamelogin {
namespace {

Rect FromGdk(const Gdk::Rectangle& r) {
  return Rect{r.get_x(), r.get_y(), r.get_width(), r.get_height()};
}

}  // namespace

MonitorSet CurrentMonitors() {
  MonitorSet set;
  const Glib::RefPtr<Gdk::Display> display = Gdk::Display::get_default();
  // Without a display the caller gets a set with no monitors.
  if (!display) {
    return set;
  }
  const Glib::RefPtr<Gdk::Monitor> primary = display->get_primary_monitor();
  for (int i = 0; i < display->get_n_monitors(); ++i) {
    const Glib::RefPtr<Gdk::Monitor> monitor = display->get_monitor(i);
    Gdk::Rectangle geometry;
    Gdk::Rectangle work_area;
    monitor->get_geometry(geometry);
    monitor->get_workarea(work_area);
    // Taken before the push, the size is this monitor's own index: 2 for the third. If none
    // matches, Primary keeps its initial value.
    if (monitor == primary) {
      set.Primary = set.Monitors.size();
    }
    set.Monitors.push_back(MonitorArea{FromGdk(geometry), FromGdk(work_area)});
  }
  return set;
}

int CurrentScale() {
  const Glib::RefPtr<Gdk::Display> display = Gdk::Display::get_default();
  if (!display) {
    return 1;
  }
  Glib::RefPtr<Gdk::Monitor> monitor = display->get_primary_monitor();
  if (!monitor && display->get_n_monitors() > 0) {
    monitor = display->get_monitor(0);
  }
  return monitor ? monitor->get_scale_factor() : 1;
}

}  // namespace gamelogin
