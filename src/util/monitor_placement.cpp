/*
 * Compares window and monitor rectangles to choose a monitor and to correct a window's position.
 * The choice and the visibility test both rest on the shared overlap area, so touching edges count
 * as no overlap. The two correcting functions work on a copy of the bounds and return it.
 */
#include "util/monitor_placement.h"

#include <algorithm>
#include <cstdint>

namespace gamelogin {
namespace {

int64_t OverlapArea(const Rect& a, const Rect& b) {
  // The sums are widened to 64 bits so that large coordinates cannot overflow.
  const int64_t width = std::min<int64_t>(int64_t{a.Left} + a.Width, int64_t{b.Left} + b.Width) -
                        std::max(a.Left, b.Left);
  const int64_t height = std::min<int64_t>(int64_t{a.Top} + a.Height, int64_t{b.Top} + b.Height) -
                         std::max(a.Top, b.Top);
  // Both sides are tested because two negative ones would multiply to a positive area.
  return width > 0 && height > 0 ? width * height : 0;
}

}  // namespace

MonitorArea MonitorOf(const MonitorSet& monitors, const std::optional<Rect>& window) {
  if (monitors.Monitors.empty()) {
    return MonitorArea{};
  }
  const size_t primary = monitors.Primary < monitors.Monitors.size() ? monitors.Primary : 0;
  if (!window) {
    return monitors.Monitors[primary];
  }
  size_t best = primary;
  int64_t best_area = 0;
  for (size_t i = 0; i < monitors.Monitors.size(); ++i) {
    const int64_t area = OverlapArea(*window, monitors.Monitors[i].Geometry);
    // The strict comparison keeps the earlier monitor on a tie, and the primary one when nothing
    // overlaps.
    if (area > best_area) {
      best = i;
      best_area = area;
    }
  }
  return monitors.Monitors[best];
}

bool OnAnyMonitor(const MonitorSet& monitors, const Rect& bounds) {
  return std::any_of(monitors.Monitors.begin(), monitors.Monitors.end(),
                     [&](const MonitorArea& m) { return OverlapArea(bounds, m.Geometry) > 0; });
}

Rect ClearOfPanels(Rect bounds, const MonitorArea& monitor) {
  if (monitor.WorkArea.Left > monitor.Geometry.Left) {
    bounds.Left = std::max(bounds.Left, monitor.WorkArea.Left);
  }
  if (monitor.WorkArea.Top > monitor.Geometry.Top) {
    bounds.Top = std::max(bounds.Top, monitor.WorkArea.Top);
  }
  return bounds;
}

Rect FitIntoWorkArea(Rect bounds, const Rect& work_area) {
  // The size shrinks first, or std::clamp could get an upper bound below its lower one. With a
  // work area from 0 to 1920, a window 400 wide at 1800 moves to 1520.
  bounds.Width = std::min(bounds.Width, work_area.Width);
  bounds.Height = std::min(bounds.Height, work_area.Height);
  bounds.Left =
      std::clamp(bounds.Left, work_area.Left, work_area.Left + work_area.Width - bounds.Width);
  bounds.Top =
      std::clamp(bounds.Top, work_area.Top, work_area.Top + work_area.Height - bounds.Height);
  return bounds;
}

}  // namespace gamelogin
