#include "game/game_frame_state.h"

#include <gtest/gtest.h>

namespace gamelogin {
namespace {

const ScreenMetrics kScreen{1920, 1080, 1040};
const Rect kPlaced{128, 50, 1664, 880};

TEST(GameFrameStateTest, MaximiseAndRestoreGoBackToTheNormalBounds) {
  GameFrameState state;
  state.MovedNormal(kPlaced);
  EXPECT_EQ(state.Maximize(kScreen), (Rect{0, 0, 1920, 1040}));
  EXPECT_TRUE(state.Maximized());
  EXPECT_EQ(state.Maximize(kScreen), std::nullopt) << "already maximised";
  // The display's reports of the maximised window must not become the normal bounds.
  state.Reported(Rect{0, 0, 1920, 1040});
  EXPECT_EQ(state.NormalBounds(), kPlaced);
  EXPECT_EQ(state.Restore(), kPlaced);
  EXPECT_FALSE(state.Maximized());
  EXPECT_EQ(state.Restore(), std::nullopt) << "already normal";
}

TEST(GameFrameStateTest, PlacingAMaximisedWindowMakesItNormal) {
  // The screen command "full" places the window from the state file, then maximises it:
  // the placement must be what a later restore returns to.
  GameFrameState state;
  state.MovedNormal(Rect{10, 10, 800, 600});
  state.Maximize(kScreen);
  state.MovedNormal(kPlaced);
  EXPECT_FALSE(state.Maximized());
  state.Maximize(kScreen);
  EXPECT_EQ(state.Restore(), kPlaced);
}

TEST(GameFrameStateTest, NormalBoundsOfACommandWhileMaximised) {
  GameFrameState state;
  state.MovedNormal(kPlaced);
  EXPECT_EQ(state.NormalBounds(), kPlaced);
  state.Maximize(kScreen);
  EXPECT_EQ(state.NormalBounds(), kPlaced);
  EXPECT_EQ(state.Bounds(), (Rect{0, 0, 1920, 1040}));
}

TEST(GameFrameStateTest, OnlySizeChangesCountAsResizes) {
  GameFrameState state;
  EXPECT_TRUE(state.Reported(Rect{0, 0, 1024, 600}));
  EXPECT_FALSE(state.Reported(Rect{40, 30, 1024, 600})) << "a move alone";
  EXPECT_TRUE(state.Reported(Rect{40, 30, 1024, 601}));
  EXPECT_EQ(state.Bounds(), (Rect{40, 30, 1024, 601}));
}

TEST(GameFrameStateTest, WhichReportedBoundsAreSaved) {
  struct Case {
    const char* name;
    bool game_placed;
    bool maximized;
    bool iconified;
    bool externally_maximized;
    bool saved;
  };
  const Case cases[] = {
      {"normal after the first show", true, false, false, false, true},
      {"before the first show", false, false, false, false, false},
      {"maximised by the window", true, true, false, false, false},
      {"iconified", true, false, true, false, false},
      {"maximised by a window manager", true, false, false, true, false},
  };
  for (const Case& c : cases) {
    GameFrameState state;
    state.MovedNormal(kPlaced);
    if (c.maximized) {
      state.Maximize(kScreen);
    }
    state.SetIconified(c.iconified);
    state.SetExternallyMaximized(c.externally_maximized);
    state.Reported(Rect{5, 5, 900, 700});
    EXPECT_EQ(state.ShouldSave(c.game_placed), c.saved) << c.name;
  }
}

TEST(GameFrameStateTest, TheFirstShowsOwnPlacementIsNotSavedAgain) {
  // A saved full-screen placement is replaced by the defaults when shown; writing those
  // defaults back would lose what the player saved.
  GameFrameState state;
  state.MovedNormal(kPlaced, /*first_show=*/true);
  EXPECT_TRUE(state.Reported(kPlaced));
  EXPECT_FALSE(state.ShouldSave(true));
  // Every later size change is the player's or the page's and is stored.
  EXPECT_TRUE(state.Reported(Rect{128, 50, 1280, 720}));
  EXPECT_TRUE(state.ShouldSave(true));
  // Resetting the window to the defaults later is stored too.
  state.MovedNormal(kPlaced);
  EXPECT_TRUE(state.Reported(kPlaced));
  EXPECT_TRUE(state.ShouldSave(true));
}

TEST(GameFrameStateTest, AFirstReportElsewhereIsSaved) {
  // The display put the window somewhere else than asked (a window manager's choice).
  GameFrameState state;
  state.MovedNormal(kPlaced, /*first_show=*/true);
  state.Reported(Rect{0, 0, 1600, 900});
  EXPECT_TRUE(state.ShouldSave(true));
}

}  // namespace
}  // namespace gamelogin
