// A budget of so many units per window of time, on the launcher's millisecond tick clock:
// what a page may make the launcher do (requests, pop-ups, log lines, program starts) is
// bounded by one of these. A window opens at the first use after the previous one ended,
// so an idle budget is full again and a burst is cut at `limit` per window.
#pragma once

#include <cstdint>

namespace gamelogin {

class RateBudget {
 public:
  RateBudget(uint32_t limit, uint32_t window_ms) : limit_(limit), window_ms_(window_ms) {}

  // Spends `amount` units at `now`; false, spending nothing, when they do not fit into
  // what is left of the current window.
  bool Take(uint32_t now, uint32_t amount = 1);
  // Spends what is left of the window open at `now`: nothing more fits until it ends.
  void Exhaust(uint32_t now);

 private:
  // The window that `now` falls in, a new one when the last has ended.
  void OpenWindowAt(uint32_t now);

  const uint32_t limit_;
  const uint32_t window_ms_;
  bool open_ = false;
  uint32_t window_start_ = 0;
  uint32_t used_ = 0;
};

}  // namespace gamelogin
