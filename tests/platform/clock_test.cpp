/*
 * Checks that the distance between two 32-bit tick counts comes out signed, even across the wrap.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace gamelogin {
namespace {

// From 0xFFFFFF00 to the wrap are 256 ticks, plus 100 makes 356.
TEST(TickDifference, IsSignedAndSurvivesTheWrap) {
  const struct {
    uint32_t later;
    uint32_t earlier;
    int32_t expected;
  } cases[] = {
      {5000, 1000, 4000},       {1000, 5000, -4000},
      {100, 0xFFFFFF00u, 356},  // the counter wrapped between the two counts
      {0xFFFFFF00u, 100, -356}, {7, 7, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TickDifference(c.later, c.earlier), c.expected) << c.later << " - " << c.earlier;
  }
}

}  // namespace
}  // namespace gamelogin
