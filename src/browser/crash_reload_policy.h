// What a browser does when its web process ends unasked (a crash, a kill, too much memory):
// it reloads its page, waiting longer after each end in a row, and after kCrashReloadsInARow
// it gives up and leaves the page empty until the player reloads it (the reload menu item).
// Ends count as in a row while each comes within kCrashQuietMs of the reload before it.
#pragma once

#include <cstdint>

namespace gamelogin {

inline constexpr int kCrashReloadsInARow = 3;
inline constexpr uint32_t kCrashQuietMs = 60'000;
inline constexpr uint32_t kFirstCrashReloadDelayMs = 1'000;

struct CrashReloadStep {
  bool Reload = false;
  uint32_t DelayMs = 0;
  // The ends in a row so far, this one included.
  int InARow = 0;
};

class CrashReloadPolicy {
 public:
  // The web process ended at `now`: reload after DelayMs (1, 2, 4 s ...), or not at all.
  CrashReloadStep ProcessEnded(uint32_t now);
  // The player asked for the page again: the count starts afresh.
  void Reset() { in_a_row_ = 0; }

 private:
  int in_a_row_ = 0;
  uint32_t last_reload_ = 0;
};

}  // namespace gamelogin
