#include "util/monitor_placement.h"

#include <gtest/gtest.h>

#include "fakes/monitor_layouts.h"

namespace gamelogin {
namespace {

using testing::Monitor;
using testing::Monitors;
using testing::Panels;

// A laptop at the origin with a top bar, and a larger monitor to its right, a little lower,
// with a bottom panel; the second one is the primary.
const MonitorSet kTwo = Monitors({Monitor({0, 0, 1366, 768}, Panels{.Top = 32}),
                                  Monitor({1366, 100, 1920, 1080}, Panels{.Bottom = 40})},
                                 1);

TEST(MonitorOf, TheMonitorHoldingMostOfTheWindowElseThePrimary) {
  const struct {
    const char* label;
    std::optional<Rect> window;
    int32_t expected_left;
  } cases[] = {
      {"not placed yet", std::nullopt, 1366},
      {"on the laptop", Rect{100, 100, 800, 600}, 0},
      {"on the second", Rect{2000, 300, 800, 600}, 1366},
      {"mostly on the laptop", Rect{1000, 200, 500, 400}, 0},
      {"mostly on the second", Rect{1200, 200, 500, 400}, 1366},
      {"on none", Rect{-3000, -3000, 100, 100}, 1366},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MonitorOf(kTwo, c.window).Geometry.Left, c.expected_left) << c.label;
  }
  EXPECT_EQ(MonitorOf(MonitorSet{}, Rect{0, 0, 10, 10}).Geometry, Rect{});
}

TEST(OnAnyMonitor, FindsWindowsOnAnyMonitorAndNotInTheGaps) {
  // This window ends at -100 + 101 = 1, so a single pixel on the laptop is enough.
  EXPECT_TRUE(OnAnyMonitor(kTwo, Rect{-100, -100, 101, 101}));
  EXPECT_TRUE(OnAnyMonitor(kTwo, Rect{3000, 1000, 800, 600}));
  // Left of the second monitor's top, below the laptop: a gap of the desktop.
  EXPECT_FALSE(OnAnyMonitor(kTwo, Rect{0, 800, 1366, 300}));
  // Ending exactly at x 0 shares an edge but no pixel, which does not count.
  EXPECT_FALSE(OnAnyMonitor(kTwo, Rect{-900, 0, 900, 768}));
}

TEST(ClearOfPanels, MovesOutFromUnderTopAndLeftPanelsOnly) {
  const MonitorArea gnome = Monitor({0, 0, 1366, 768}, Panels{.Top = 32});
  // The dock ends at 1920 + 64 = 1984, where the window from 1900 lands; its top stays at -5, as
  // no panel is there.
  const MonitorArea left_dock = Monitor({1920, 0, 1920, 1080}, Panels{.Left = 64});
  const MonitorArea bare = Monitor({0, 0, 1920, 1080});
  const struct {
    const char* label;
    MonitorArea monitor;
    Rect bounds;
    Rect expected;
  } cases[] = {
      {"under the top bar", gnome, {128, 20, 1110, 688}, {128, 32, 1110, 688}},
      {"below the top bar", gnome, {128, 40, 1110, 688}, {128, 40, 1110, 688}},
      {"off the bare left edge", gnome, {-20, 40, 800, 600}, {-20, 40, 800, 600}},
      {"under a left dock at an offset", left_dock, {1900, -5, 800, 600}, {1984, -5, 800, 600}},
      {"no panel at all", bare, {-20, -30, 800, 600}, {-20, -30, 800, 600}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClearOfPanels(c.bounds, c.monitor), c.expected) << c.label;
  }
}

TEST(FitIntoWorkArea, ShrinksToTheWorkAreaAndMovesInside) {
  const Rect work_area{1366, 100, 1920, 1040};
  EXPECT_EQ(FitIntoWorkArea({1500, 200, 800, 600}, work_area), (Rect{1500, 200, 800, 600}));
  // The right edge is 1366 + 1920 = 3286 and the bottom 100 + 1040 = 1140, so the window moves to
  // 3286 - 800 = 2486 and 1140 - 600 = 540.
  EXPECT_EQ(FitIntoWorkArea({3000, 900, 800, 600}, work_area), (Rect{2486, 540, 800, 600}));
  EXPECT_EQ(FitIntoWorkArea({0, 0, 4000, 3000}, work_area), work_area);
}

}  // namespace
}  // namespace gamelogin
