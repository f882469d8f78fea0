// When the game window's placement goes to the state file. Every size change while the
// player drags an edge is a placement to store, but the store is an atomic rewrite with two
// flushes to disk: written at every step it would hold the interface thread for the disk
// during the drag. So the bounds are written once they have stayed the same for a short
// while, and whatever is still unwritten when the window closes; the stored values are the
// same as with a write at every step, the last bounds.
#pragma once

#include <cstdint>
#include <optional>

#include "util/rect.h"

namespace gamelogin {

class SettlingPlacement {
 public:
  // How long the bounds must stay the same before they are written.
  static constexpr int32_t kSettleMs = 400;

  // Bounds to store, reported at tick `now`.
  void Changed(const Rect& bounds, uint32_t now);
  // The bounds to write at tick `now`, once they have settled; each bounds only once.
  std::optional<Rect> Due(uint32_t now);
  // What is still unwritten, at once (the window closes).
  std::optional<Rect> Flush();
  bool Pending() const { return pending_.has_value(); }

 private:
  std::optional<Rect> pending_;
  uint32_t changed_at_ = 0;
};

}  // namespace gamelogin
