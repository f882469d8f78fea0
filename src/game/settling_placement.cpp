/*
 * Keeps one pending rectangle, which each change overwrites while restarting the wait, and empties
 * it when it is handed out.
 */
#include "game/settling_placement.h"

#include <utility>

#include "platform/clock.h"

namespace gamelogin {

void SettlingPlacement::Changed(const Rect& bounds, uint32_t now) {
  pending_ = bounds;
  changed_at_ = now;
}

std::optional<Rect> SettlingPlacement::Due(uint32_t now) {
  // Changed at tick 1000: nothing at 1399, the bounds at 1400.
  if (!pending_ || TickDifference(now, changed_at_) < kSettleMs) {
    return std::nullopt;
  }
  return Flush();
}

std::optional<Rect> SettlingPlacement::Flush() {
  return std::exchange(pending_, std::nullopt);
}

}  // namespace gamelogin
