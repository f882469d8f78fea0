// Keeps the login window above the skin in the window manager's stacking. The launcher
// raises the two itself whenever the skin is clicked, dragged or turned to; yet a window
// manager may restack them afterwards (a busy one carries out the raise of the window a drag
// started from after the drag is over), and the login page would then lie hidden under the
// skin until the player next clicks it. A change of the stacking that leaves the skin above
// the login window puts the login window back just above it; a window manager that keeps
// undoing this is let be after a few attempts, until the player drags the skin or turns to
// the launcher again.
#pragma once

#include <optional>
#include <string>

namespace gamelogin {

// Attempts after the player last dragged the skin or turned to the launcher.
inline constexpr int kMaxFollowerRestacks = 4;

struct RestackStep {
  bool RestackFollower = false;
  std::optional<std::string> LogLine;

  friend bool operator==(const RestackStep&, const RestackStep&) = default;
};

class FollowerStacking {
 public:
  // The window manager changed the stacking. `skin_above_follower`: the skin now lies above
  // the login window; `both_shown`: both are on the screen (neither hidden nor minimised);
  // `dragging`: the player is dragging the skin (the drag's end brings the login window
  // to the front anyway).
  RestackStep StackingChanged(bool skin_above_follower, bool both_shown, bool dragging);
  // The player dragged the skin or turned to the launcher: a fresh start for the attempts.
  void StartAfresh() { restacks_ = 0; }

 private:
  int restacks_ = 0;
};

}  // namespace gamelogin
