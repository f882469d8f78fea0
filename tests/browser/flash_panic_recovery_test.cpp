#include "browser/flash_panic_recovery.h"

#include <gtest/gtest.h>

namespace gamelogin {
namespace {

constexpr const char* kGame = "http://127.0.0.1:18417/ravn/game/game_gameboot.php?zoneid=12";

TEST(FlashPanicRecovery, ReloadsOnceThenLeavesAPageThatFailsAgainSoon) {
  FlashPanicRecovery recovery;
  const FlashPanicStep first = recovery.OnPanic(kGame, "qelmara.swf", "unreachable", 1000);
  EXPECT_TRUE(first.ReloadPage);
  EXPECT_EQ(first.LogLine, std::string("flash player stopped on qelmara.swf in ") + kGame +
                               ": unreachable; reloading the page");

  const FlashPanicStep again = recovery.OnPanic(kGame, "qelmara.swf", "unreachable", 5000);
  EXPECT_FALSE(again.ReloadPage);
  EXPECT_NE(again.LogLine.find("the page stays as it is"), std::string::npos);

  // Long after the reload the page has played a while: a new failure is recovered again,
  // also across a wrap of the millisecond counter.
  FlashPanicRecovery wrapping;
  EXPECT_TRUE(wrapping.OnPanic(kGame, "", "x", 0xFFFFF000u).ReloadPage);
  EXPECT_FALSE(wrapping.OnPanic(kGame, "", "x", 0x00000100u).ReloadPage);
  EXPECT_TRUE(wrapping.OnPanic(kGame, "", "x", 0x00000100u + FlashPanicRecovery::kQuietAfterReloadMs)
                  .ReloadPage);
}

TEST(FlashPanicRecovery, AnotherPageIsReloadedAtOnce) {
  FlashPanicRecovery recovery;
  EXPECT_TRUE(recovery.OnPanic(kGame, "a.swf", "x", 1000).ReloadPage);
  const FlashPanicStep other = recovery.OnPanic("http://127.0.0.1:18417/other", "", "x", 2000);
  EXPECT_TRUE(other.ReloadPage);
  EXPECT_NE(other.LogLine.find("on a movie in"), std::string::npos);
}

}  // namespace
}  // namespace gamelogin
