/*
 * Checks that bounds which change rapidly are written once, after a quiet spell. Changed records
 * bounds and a tick, Due hands them out when kSettleMs has passed since the last change, and Flush
 * hands them out at once.
 */
#include "game/settling_placement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace gamelogin {
namespace {

TEST(SettlingPlacement, WritesTheLastBoundsOfADragOnceTheyHaveSettled) {
  // Ticks just before the counter wraps, so the drag crosses the wrap.
  const uint32_t start = 0xFFFFFF00u;
  SettlingPlacement placement;
  for (int32_t step = 0; step < 30; ++step) {
    placement.Changed(Rect{100, 50, 800 + step * 10, 600},
                      start + static_cast<uint32_t>(step * 16));
    EXPECT_EQ(placement.Due(start + static_cast<uint32_t>(step * 16 + 8)), std::nullopt);
  }
  // The last change is 464 ticks after the start, and the counter wrapped at 256, so the elapsed
  // time must come from unsigned subtraction. Its width is 800 + 290 = 1090.
  const uint32_t last = start + 29 * 16;
  EXPECT_EQ(placement.Due(last + SettlingPlacement::kSettleMs - 1), std::nullopt);
  EXPECT_EQ(placement.Due(last + SettlingPlacement::kSettleMs), (Rect{100, 50, 1090, 600}));
  // Written once.
  EXPECT_FALSE(placement.Pending());
  EXPECT_EQ(placement.Due(last + 5000), std::nullopt);
  EXPECT_EQ(placement.Flush(), std::nullopt);
}

TEST(SettlingPlacement, ClosingWritesWhatHasNotSettledYet) {
  SettlingPlacement placement;
  EXPECT_EQ(placement.Flush(), std::nullopt);
  placement.Changed(Rect{0, 1, 1024, 600}, 1000);
  placement.Changed(Rect{0, 1, 1280, 720}, 1010);
  EXPECT_EQ(placement.Flush(), (Rect{0, 1, 1280, 720}));
  EXPECT_EQ(placement.Due(9000), std::nullopt);
}

}  // namespace
}  // namespace gamelogin
