#include "game/game_placement_store.h"

#include <gtest/gtest.h>

#include <string>

#include "fakes/monitor_layouts.h"
#include "fakes/temp_folder.h"
#include "util/ini_file.h"

namespace gamelogin {
namespace {

class GamePlacementStoreTest : public ::testing::Test {
 protected:
  void Write(const std::string& text) { testing::WriteFile(file_, text); }

  // One 1920 x 1080 monitor with a 40-pixel panel at the bottom.
  const MonitorSet screen_ =
      testing::Monitors({testing::Monitor({0, 0, 1920, 1080}, {.Bottom = 40})});
  const testing::TempFolder folder_;
  const std::string file_ = folder_.File("aa_updateself_4417_param.ini");
};

TEST_F(GamePlacementStoreTest, MissingFileOrKeysGiveTheDefaults) {
  EXPECT_EQ(PlaceWindow(true, screen_, std::nullopt, file_), (Rect{128, 50, 1664, 880}));
  Write("[param]\r\ngx=300\r\ngw=abc\r\n");
  EXPECT_EQ(PlaceWindow(true, screen_, std::nullopt, file_), (Rect{300, 50, 1664, 880}));
}

TEST_F(GamePlacementStoreTest, SavedBoundsAreUsedUnlessTheyFilledTheScreen) {
  Write("[setup]\r\nlastver=1\r\n[param]\r\ngx=0\r\ngy=0\r\ngw=1920\r\ngh=1040\r\n");
  EXPECT_EQ(PlaceWindow(true, screen_, std::nullopt, file_), (Rect{128, 50, 1664, 880}));
  Write("[param]\r\ngx=0\r\ngy=1\r\ngw=1920\r\ngh=1040\r\n");
  EXPECT_EQ(PlaceWindow(true, screen_, std::nullopt, file_), (Rect{0, 1, 1920, 1040}));
  EXPECT_EQ(PlaceWindow(false, screen_, std::nullopt, file_), (Rect{128, 50, 1664, 880}));
}

TEST_F(GamePlacementStoreTest, SaveKeepsOtherSectionsAndReadsBack) {
  Write("[setup]\r\nlastver=1.0.8.0\r\n");
  ASSERT_TRUE(SaveGamePlacement(file_, Rect{-20, 40, 1280, 720}));
  EXPECT_EQ(PlaceWindow(true, screen_, std::nullopt, file_), (Rect{-20, 40, 1280, 720}));
  EXPECT_EQ(IniReadString(file_, "setup", "lastver", ""), "1.0.8.0");
}

TEST_F(GamePlacementStoreTest, EachPlacementBelongsToTheMonitorTheWindowIsOn) {
  using testing::Monitor;
  // The primary laptop with GNOME's top bar, a second monitor to its right with a left dock.
  const MonitorSet two = testing::Monitors(
      {Monitor({0, 0, 1366, 768}, {.Top = 32}), Monitor({1366, 0, 1920, 1080}, {.Left = 64})});
  // Defaults: on the primary below the top bar; on the second where the window is now.
  EXPECT_EQ(PlaceWindow(false, two, std::nullopt, file_), (Rect{128, 32, 1110, 688}));
  EXPECT_EQ(PlaceWindow(false, two, Rect{2000, 100, 800, 600}, file_), (Rect{1494, 50, 1664, 880}));
  // Saved bounds on the second monitor stay there, out from under its dock.
  Write("[param]\r\ngx=1380\r\ngy=10\r\ngw=1000\r\ngh=700\r\n");
  EXPECT_EQ(PlaceWindow(true, two, std::nullopt, file_), (Rect{1430, 10, 1000, 700}));
  // Filling the second monitor's work area from its corner counts as filling the screen.
  Write("[param]\r\ngx=1430\r\ngy=0\r\ngw=1856\r\ngh=1080\r\n");
  EXPECT_EQ(PlaceWindow(true, two, Rect{1430, 0, 1856, 1080}, file_), (Rect{1494, 50, 1664, 880}));
  // Saved on a monitor no longer attached: the defaults, not a window nobody can reach.
  Write("[param]\r\ngx=3400\r\ngy=100\r\ngw=1000\r\ngh=700\r\n");
  EXPECT_EQ(PlaceWindow(true, two, std::nullopt, file_), (Rect{128, 32, 1110, 688}));
}

TEST_F(GamePlacementStoreTest, SaveFailsWhenTheFolderIsGone) {
  EXPECT_FALSE(SaveGamePlacement(folder_.File("missing/param.ini"), Rect{1, 2, 300, 400}));
}

TEST(GamePlacementSaveRuleTest, OnlyAfterFirstShowInNormalState) {
  EXPECT_TRUE(ShouldSaveGamePlacement(true, true));
  EXPECT_FALSE(ShouldSaveGamePlacement(false, true));
  EXPECT_FALSE(ShouldSaveGamePlacement(true, false));
}

}  // namespace
}  // namespace gamelogin
