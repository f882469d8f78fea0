#include "game/game_placement_store.h"

#include <gtest/gtest.h>

#include <string>

#include "fakes/temp_folder.h"
#include "util/ini_file.h"

namespace gamelogin {
namespace {

class GamePlacementStoreTest : public ::testing::Test {
 protected:
  void Write(const std::string& text) { testing::WriteFile(file_, text); }

  const ScreenMetrics screen_{1920, 1080, 1040};
  const testing::TempFolder folder_;
  const std::string file_ = folder_.File("aa_updateself_4417_param.ini");
};

TEST_F(GamePlacementStoreTest, MissingFileOrKeysGiveTheDefaults) {
  EXPECT_EQ(PlaceWindow(true, screen_, file_), (Rect{128, 50, 1664, 880}));
  Write("[param]\r\ngx=300\r\ngw=abc\r\n");
  EXPECT_EQ(PlaceWindow(true, screen_, file_), (Rect{300, 50, 1664, 880}));
}

TEST_F(GamePlacementStoreTest, SavedBoundsAreUsedUnlessTheyFilledTheScreen) {
  Write("[setup]\r\nlastver=1\r\n[param]\r\ngx=0\r\ngy=0\r\ngw=1920\r\ngh=1040\r\n");
  EXPECT_EQ(PlaceWindow(true, screen_, file_), (Rect{128, 50, 1664, 880}));
  Write("[param]\r\ngx=0\r\ngy=1\r\ngw=1920\r\ngh=1040\r\n");
  EXPECT_EQ(PlaceWindow(true, screen_, file_), (Rect{0, 1, 1920, 1040}));
  EXPECT_EQ(PlaceWindow(false, screen_, file_), (Rect{128, 50, 1664, 880}));
}

TEST_F(GamePlacementStoreTest, SaveKeepsOtherSectionsAndReadsBack) {
  Write("[setup]\r\nlastver=1.0.8.0\r\n");
  ASSERT_TRUE(SaveGamePlacement(file_, Rect{-20, 40, 1280, 720}));
  EXPECT_EQ(PlaceWindow(true, screen_, file_), (Rect{-20, 40, 1280, 720}));
  EXPECT_EQ(IniReadString(file_, "setup", "lastver", ""), "1.0.8.0");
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
