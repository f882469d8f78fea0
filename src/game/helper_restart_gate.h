// When the game page's "restart=1" may start the resource helper: never while the one
// started before still runs, and at most kHelperStartsPerMinute times.
#pragma once

#include <cstdint>

#include "util/rate_budget.h"

namespace gamelogin {

inline constexpr uint32_t kHelperStartsPerMinute = 3;

enum class HelperRestart { Start, StillRunning, TooOften };

class HelperRestartGate {
 public:
  // A restart asked for at `now`; Start counts the helper as running from then on.
  HelperRestart Ask(uint32_t now);
  // The helper started last has ended, or could not be started.
  void Ended() { running_ = false; }

 private:
  RateBudget budget_{kHelperStartsPerMinute, 60'000};
  bool running_ = false;
};

}  // namespace gamelogin
