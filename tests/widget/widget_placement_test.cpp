#include "widget/widget_placement.h"

#include <gtest/gtest.h>

namespace gamelogin {
namespace {

TEST(WidgetPlacement, TwoSizesFromTheRightEdgeAndTheWorkAreaBottom) {
  const struct {
    const char* name;
    Rect monitor;
    Rect work_area;
    Rect expected;
  } cases[] = {
      {"panel at the bottom", {0, 0, 1600, 1000}, {0, 0, 1600, 960}, {1408, 768, 96, 96}},
      // The work area's height counts, not where it starts: a panel at the top moves the
      // widget up by the panel's height.
      {"panel at the top", {0, 0, 1600, 1000}, {0, 40, 1600, 960}, {1408, 768, 96, 96}},
      {"primary monitor right of another",
       {1920, 0, 1600, 1000},
       {1920, 0, 1600, 1000},
       {3328, 808, 96, 96}},
      {"primary monitor below another",
       {0, 1080, 1600, 1000},
       {0, 1080, 1600, 1000},
       {1408, 1888, 96, 96}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WidgetPlacement(c.monitor, c.work_area, 96, 96), c.expected);
  }
}

}  // namespace
}  // namespace gamelogin
