#include "login/follower_stacking.h"

#include <gtest/gtest.h>

namespace gamelogin {
namespace {

TEST(FollowerStacking, TheLoginWindowGoesBackAboveTheSkinOnlyWhereItLiesHidden) {
  struct Case {
    bool SkinAbove;
    bool BothShown;
    bool Dragging;
    bool Restack;
  };
  for (const Case& c : {Case{true, true, false, true},
                        // Already in order: a change elsewhere in the stacking.
                        Case{false, true, false, false},
                        // Minimised or hidden (the skin is off the screen then anyway).
                        Case{true, false, false, false},
                        // The drag's end brings the login window forward itself.
                        Case{true, true, true, false}}) {
    FollowerStacking stacking;
    EXPECT_EQ(stacking.StackingChanged(c.SkinAbove, c.BothShown, c.Dragging).RestackFollower,
              c.Restack)
        << c.SkinAbove << c.BothShown << c.Dragging;
  }
}

TEST(FollowerStacking, AWindowManagerThatKeepsTheSkinOnTopIsLetBeUntilThePlayerActs) {
  FollowerStacking stacking;
  for (int i = 0; i < kMaxFollowerRestacks; ++i) {
    EXPECT_TRUE(stacking.StackingChanged(true, true, false).RestackFollower) << i;
    // Each restack changes the stacking again, in order this time.
    EXPECT_EQ(stacking.StackingChanged(false, true, false), RestackStep{});
  }
  const RestackStep given_up = stacking.StackingChanged(true, true, false);
  EXPECT_FALSE(given_up.RestackFollower);
  EXPECT_EQ(given_up.LogLine, "skin: the window manager keeps the skin above the login window");
  // Said once.
  EXPECT_EQ(stacking.StackingChanged(true, true, false), RestackStep{});

  stacking.StartAfresh();
  EXPECT_TRUE(stacking.StackingChanged(true, true, false).RestackFollower);
}

}  // namespace
}  // namespace gamelogin
