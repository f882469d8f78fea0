/*
 * Checks the pixel arithmetic of the game window with plain numbers in and plain rectangles out. A
 * ScreenMetrics, given directly or derived from a monitor by ScreenOf, leads to the default, saved
 * or maximised bounds. A width and height, such as the default 1664 x 880, give the positions of
 * browser, buttons and title strip, and a window size also decides which part of the frame a point
 * hits. The strip from the layout is in turn the area in which double-clicks are judged.
 */
#include "game/game_window_geometry.h"

#include <gtest/gtest.h>

#include "fakes/monitor_layouts.h"

#include <utility>
#include <vector>

namespace gamelogin {
namespace {

// Width and height pick their margins independently. Widths 1920 and 1366 leave 128 on both sides,
// 1280 and 1024 leave 50. Heights 1080 and 1024 start at 50 and lose 200, while 768 starts at 20
// and loses 80. The loss is taken from the full height: 768 - 80 = 688 for work heights 728 and
// 740 alike.
TEST(GamePlacementTest, DefaultsForCommonScreens) {
  struct Case {
    ScreenMetrics screen;
    Rect expected;
  };
  const std::vector<Case> cases = {
      {{1920, 1080, 1040}, {128, 50, 1664, 880}},
      {{1366, 768, 728}, {128, 20, 1110, 688}},
      {{1280, 1024, 984}, {50, 50, 1180, 824}},
      {{1024, 768, 740}, {50, 20, 924, 688}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DefaultGamePlacement(c.screen), c.expected) << c.screen.Width;
  }
}

TEST(GamePlacementTest, SavedBoundsUnlessTheyFilledTheScreenFromItsCorner) {
  const ScreenMetrics screen{1920, 1080, 1040};
  const Rect defaults{128, 50, 1664, 880};
  struct Case {
    Rect saved;
    Rect expected;
  };
  // Five pixels short in both directions still counts as filled: 1915 x 1035 against 1920 x 1040.
  // A width of 1914 is six short, so those bounds are kept although the height fills. Starting one
  // pixel off the corner, in x or in y, keeps them too.
  const std::vector<Case> cases = {
      {{0, 0, 1920, 1040}, defaults},           {{0, 0, 1915, 1035}, defaults},
      {{0, 0, 1914, 1040}, {0, 0, 1914, 1040}}, {{0, 1, 1920, 1040}, {0, 1, 1920, 1040}},
      {{1, 0, 1920, 1040}, {1, 0, 1920, 1040}}, {{300, 200, 800, 600}, {300, 200, 800, 600}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseGamePlacement(screen, c.saved), c.expected)
        << c.saved.Left << "," << c.saved.Top << " " << c.saved.Width << "x" << c.saved.Height;
  }
}

TEST(GamePlacementTest, MaximisedWindowFillsWidthAndWorkArea) {
  // The third number is the work height, so the window ends at 1040 and leaves the last 40 rows of
  // the screen uncovered.
  EXPECT_EQ(MaximizedGameBounds({1920, 1080, 1040}), (Rect{0, 0, 1920, 1040}));
}

// Default positions are margins from the monitor's own corner, pushed inward where a panel reaches
// further. The top bar moves y from 20 to 32, while the left dock of 64 lies inside the 128 margin
// and changes nothing: 1920 + 128 = 2048. With a top panel of 100 the work area has 668 rows,
// which cuts the usual height of 688. Maximised bounds are the work area itself, for example 1920
// + 64 = 1984 and 1920 - 64 = 1856.
TEST(GamePlacementTest, PanelsAndMonitorOffsetsAreRespected) {
  using testing::Monitor;
  using testing::Panels;
  const struct {
    const char* label;
    MonitorArea monitor;
    Rect defaults;
    Rect maximized;
  } cases[] = {
      {"top bar",
       Monitor({0, 0, 1366, 768}, Panels{.Top = 32}),
       {128, 32, 1110, 688},
       {0, 32, 1366, 736}},
      {"left panel",
       Monitor({0, 0, 1024, 768}, Panels{.Left = 100}),
       {100, 20, 924, 688},
       {100, 0, 924, 768}},
      {"second monitor with a left dock",
       Monitor({1920, 200, 1920, 1080}, Panels{.Left = 64}),
       {2048, 250, 1664, 880},
       {1984, 200, 1856, 1080}},
      {"work area smaller than the default",
       Monitor({0, 0, 1366, 768}, Panels{.Top = 100}),
       {128, 100, 1110, 668},
       {0, 100, 1366, 668}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DefaultGamePlacement(ScreenOf(c.monitor)), c.defaults) << c.label;
    EXPECT_EQ(MaximizedGameBounds(ScreenOf(c.monitor)), c.maximized) << c.label;
  }
}

// The browser leaves 3 pixels at the left, right and bottom and 24 at the top, so 1024 - 6 = 1018
// and 600 - 27 = 573. The close button starts 20 pixels from the right edge and the next ones
// follow in steps of 18. Maximise and restore share one place.
TEST(GameLayoutTest, ButtonsBrowserAndTitleStripAtDesignWidth) {
  const GameWindowLayout l = LayoutGameWindow(1024, 600);
  EXPECT_EQ(l.Browser, (Rect{3, 24, 1018, 573}));
  EXPECT_EQ(l.CloseLeft, 1004);
  EXPECT_EQ(l.MaxLeft, 986);
  EXPECT_EQ(l.RestoreLeft, 986);
  EXPECT_EQ(l.MinLeft, 968);
  EXPECT_EQ(l.TrayLeft, 950);
  EXPECT_EQ(l.MenuLeft, 932);
  // The double-click strip runs from x 32 to 929 and from y 1 to 22.
  EXPECT_TRUE(RectHolds(l.TitleRect, 32, 1));
  // These are the last column and row inside; the four checks below step just outside each side.
  EXPECT_TRUE(RectHolds(l.TitleRect, 929, 22));
  EXPECT_FALSE(RectHolds(l.TitleRect, 31, 1));
  EXPECT_FALSE(RectHolds(l.TitleRect, 930, 10));
  EXPECT_FALSE(RectHolds(l.TitleRect, 100, 23));
  EXPECT_FALSE(RectHolds(l.TitleRect, 100, 0));
}

TEST(GameLayoutTest, FollowsTheWidth) {
  const GameWindowLayout l = LayoutGameWindow(1664, 880);
  EXPECT_EQ(l.Browser, (Rect{3, 24, 1658, 853}));
  EXPECT_EQ(l.CloseLeft, 1644);
  EXPECT_EQ(l.MenuLeft, 1572);
  // The strip's right end is exclusive and lies 2 pixels before the menu button: 1572 - 2 = 1570,
  // just as 932 - 2 = 930 at the design width.
  EXPECT_EQ(l.TitleRect.Left + l.TitleRect.Width, 1570);
}

TEST(GameLayoutTest, TitleLabelBesideTheIcon) {
  EXPECT_EQ(TitleLabelBounds(), (Rect{29, 5, 801, 13}));
}

TEST(GameFrameHitTest, CornersWinOverEdges) {
  const int32_t w = 1024;
  const int32_t h = 600;
  struct Case {
    int32_t x;
    int32_t y;
    FrameHit hit;
  };
  // Corners are squares of 10 pixels and edges are 3 pixels thick. So 9,9 is a corner but 10,3 is
  // neither, and on the far side the corner begins at 1024 - 10 = 1014 and the right edge at 1024
  // - 3 = 1021. Points outside the window, x = -1 or x = 1024, hit no handle.
  const std::vector<Case> cases = {
      {0, 0, FrameHit::TopLeft},          {9, 9, FrameHit::TopLeft},
      {2, 9, FrameHit::TopLeft},          {10, 2, FrameHit::Top},
      {10, 3, FrameHit::Default},         {1023, 599, FrameHit::BottomRight},
      {1014, 590, FrameHit::BottomRight}, {1014, 0, FrameHit::TopRight},
      {1023, 9, FrameHit::TopRight},      {0, 599, FrameHit::BottomLeft},
      {9, 590, FrameHit::BottomLeft},     {2, 300, FrameHit::Left},
      {3, 300, FrameHit::Default},        {1021, 300, FrameHit::Right},
      {1020, 300, FrameHit::Default},     {500, 597, FrameHit::Bottom},
      {500, 596, FrameHit::Default},      {500, 12, FrameHit::Default},
      {1024, 300, FrameHit::Default},     {-1, 300, FrameHit::Default},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitTestGameFrame(c.x, c.y, w, h, false, false), c.hit) << c.x << "," << c.y;
  }
}

TEST(GameFrameHitTest, MaximisedOrFixedWindowHasNoHandlesAndDoesNotDrag) {
  // Either flag alone is enough to turn off the handles; the two points are corners that do hit in
  // the test above.
  for (const auto& [maximized, fixed] : {std::pair{true, false}, std::pair{false, true}}) {
    EXPECT_EQ(HitTestGameFrame(0, 0, 1024, 600, maximized, fixed), FrameHit::Default);
    EXPECT_EQ(HitTestGameFrame(1023, 599, 1024, 600, maximized, fixed), FrameHit::Default);
    EXPECT_FALSE(CanDragGameWindow(maximized, fixed));
  }
  EXPECT_TRUE(CanDragGameWindow(false, false));
}

// A press toggles when its number in the run is even and it lies in the strip. Counting 2 alone
// would lose the second double-click of a fast run, whose presses are numbered 3 and 4.
TEST(GameTitleDoubleClickTest, EveryPairOfQuickPressesInTheStripToggles) {
  const Rect strip = LayoutGameWindow(1024, 600).TitleRect;
  struct Press {
    int count;  // GDK's number of the press in its run of quick presses
    int32_t x;
    int32_t y;
  };
  struct Case {
    const char* name;
    std::vector<Press> presses;
    std::vector<bool> toggles;
  };
  const std::vector<Case> cases = {
      {"one double-click", {{1, 200, 10}, {2, 200, 10}}, {false, true}},
      {"a single press", {{1, 200, 10}}, {false}},
      {"two double-clicks in one run",
       {{1, 200, 10}, {2, 200, 10}, {3, 200, 10}, {4, 200, 10}},
       {false, true, false, true}},
      {"three double-clicks in one run",
       {{1, 200, 10}, {2, 200, 10}, {3, 200, 10}, {4, 200, 10}, {5, 200, 10}, {6, 200, 10}},
       {false, true, false, true, false, true}},
      {"a triple click toggles once", {{1, 200, 10}, {2, 200, 10}, {3, 200, 10}},
       {false, true, false}},
      {"two slow double-clicks", {{1, 200, 10}, {2, 200, 10}, {1, 200, 10}, {2, 200, 10}},
       {false, true, false, true}},
      {"on the page below the strip", {{1, 200, 300}, {2, 200, 300}, {3, 200, 300}, {4, 200, 300}},
       {false, false, false, false}},
      {"just below the strip", {{1, 200, 23}, {2, 200, 23}}, {false, false}},
      {"left of the strip, over the icon", {{1, 31, 10}, {2, 31, 10}}, {false, false}},
      {"right of the strip, over the buttons", {{1, 950, 10}, {2, 950, 10}}, {false, false}},
  };
  for (const Case& c : cases) {
    std::vector<bool> toggles;
    // No state is carried from one press to the next, so the count must come with every call.
    for (const Press& press : c.presses) {
      toggles.push_back(TitlePressToggles(strip, press.x, press.y, press.count));
    }
    EXPECT_EQ(toggles, c.toggles) << c.name;
  }
}

}  // namespace
}  // namespace gamelogin
