#include "browser/crash_reload_policy.h"

#include <gtest/gtest.h>

namespace gamelogin {
namespace {

TEST(CrashReloadPolicyTest, BacksOffThenGivesUpUntilThePlayerReloads) {
  CrashReloadPolicy policy;
  struct Case {
    uint32_t now;
    bool reload;
    uint32_t delay;
    int in_a_row;
  };
  // Ends in a row, each soon after the reload before it.
  const Case cases[] = {
      {0, true, 1'000, 1},   {2'000, true, 2'000, 2}, {5'000, true, 4'000, 3},
      {10'000, false, 0, 4}, {10'500, false, 0, 5},
  };
  for (const Case& c : cases) {
    const CrashReloadStep step = policy.ProcessEnded(c.now);
    EXPECT_EQ(step.Reload, c.reload) << c.now;
    EXPECT_EQ(step.DelayMs, c.delay) << c.now;
    EXPECT_EQ(step.InARow, c.in_a_row) << c.now;
  }
  policy.Reset();
  EXPECT_EQ(policy.ProcessEnded(11'000).DelayMs, 1'000u);
}

TEST(CrashReloadPolicyTest, AQuietMinuteStartsTheCountAfresh) {
  CrashReloadPolicy policy;
  policy.ProcessEnded(0);
  policy.ProcessEnded(2'000);
  // The last reload was at 4 s; the next end comes over a minute later.
  const CrashReloadStep step = policy.ProcessEnded(4'000 + kCrashQuietMs + 1);
  EXPECT_TRUE(step.Reload);
  EXPECT_EQ(step.InARow, 1);
}

}  // namespace
}  // namespace gamelogin
