#include "browser/draw_before_load.h"

#include <gtest/gtest.h>

namespace gamelogin {
namespace {

TEST(DrawBeforeLoadTest, LoadsGoAheadUntilTheWindowIsShown) {
  DrawBeforeLoad gate;
  EXPECT_EQ(gate.Load("http://game/a"), "http://game/a");
  EXPECT_EQ(gate.Drawn(), std::nullopt);
  EXPECT_EQ(gate.Load("http://game/b"), "http://game/b");
}

TEST(DrawBeforeLoadTest, AShownPageLoadsTheLatestAddressOnceAfterItsDraw) {
  DrawBeforeLoad gate;
  gate.Shown();
  EXPECT_EQ(gate.Load("http://game/boot"), std::nullopt);
  // A reload asked for before the draw replaces the address: the page loads once.
  EXPECT_EQ(gate.Load("http://game/boot?again"), std::nullopt);
  EXPECT_TRUE(gate.WaitingForDraw());
  EXPECT_EQ(gate.Drawn(), "http://game/boot?again");
  EXPECT_FALSE(gate.WaitingForDraw());
  EXPECT_EQ(gate.Drawn(), std::nullopt);
  EXPECT_EQ(gate.Load("http://game/zone7"), "http://game/zone7");
}

TEST(DrawBeforeLoadTest, EveryShowWaitsForItsOwnDraw) {
  DrawBeforeLoad gate;
  gate.Shown();
  EXPECT_EQ(gate.Drawn(), std::nullopt);  // drawn before anything was asked for
  EXPECT_EQ(gate.Load("http://game/first"), "http://game/first");
  gate.Shown();  // hidden, then shown for the next game
  EXPECT_EQ(gate.Load("http://game/second"), std::nullopt);
  EXPECT_EQ(gate.Drawn(), "http://game/second");
}

TEST(DrawBeforeLoadTest, AStopDropsTheLoadThatWaits) {
  DrawBeforeLoad gate;
  gate.Shown();
  EXPECT_EQ(gate.Load("http://game/boot"), std::nullopt);
  gate.Stopped();
  EXPECT_EQ(gate.Drawn(), std::nullopt);
}

}  // namespace
}  // namespace gamelogin
