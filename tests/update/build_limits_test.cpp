#include "update/build_limits.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gamelogin {
namespace {

TEST(BuildSizeCheck, RefusesWhatTheCapOrTheDiskCannotHold) {
  constexpr int64_t kCap = 1000;
  const struct {
    const char* name;
    int64_t free_bytes;
    int64_t announced;
    int64_t arriving;  // in pieces of 100 bytes
    std::optional<std::string> refusal;
  } cases[] = {
      {"within both", 5000, 1000, 1000, std::nullopt},
      {"unknown length within both", 5000, -1, 1000, std::nullopt},
      {"announced above the cap", 5000, 1001, 0, "the build announces 1001 bytes, above the cap"},
      {"announced above the free space", 500, 800, 0, "more than the 500 bytes free"},
      {"body past its announced length", 5000, 300, 400, "grew past its announced 300 bytes"},
      {"unknown length past the cap", 5000, -1, 1100, "grew past the cap of 1000 bytes"},
      {"unknown length past the free space", 500, -1, 600, "grew past the 500 bytes free"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BuildSizeCheck check(kCap, c.free_bytes);
    std::string refusal;
    try {
      check.Announced(c.announced);
      for (int64_t sent = 0; sent < c.arriving; sent += 100) {
        check.Arrived(100);
      }
    } catch (const std::runtime_error& e) {
      refusal = e.what();
    }
    if (c.refusal) {
      EXPECT_NE(refusal.find(*c.refusal), std::string::npos) << refusal;
    } else {
      EXPECT_EQ(refusal, "");
    }
  }
}

TEST(BuildDeadline, GrowsWithTheSizeAtASlowLinesPace) {
  using std::chrono::seconds;
  constexpr int64_t kCap = int64_t{256} << 20;
  EXPECT_EQ(BuildDeadline(0, kCap), seconds(120));
  // 30 MB: 120 s and 915 s at 32 KiB/s, a quarter of an hour.
  EXPECT_EQ(std::chrono::duration_cast<seconds>(BuildDeadline(30'000'000, kCap)), seconds(1035));
  // Without a length, a build may be as large as the cap.
  EXPECT_EQ(BuildDeadline(-1, kCap), BuildDeadline(kCap, kCap));
  EXPECT_EQ(MaxBuildBytes(0), kDefaultMaxBuildBytes);
  EXPECT_EQ(MaxBuildBytes(64), int64_t{64} << 20);
}

}  // namespace
}  // namespace gamelogin
