/*
 * Counts restacks of the login window and gives up past a fixed limit.
 */
#include "login/follower_stacking.h"

namespace gamelogin {

RestackStep FollowerStacking::StackingChanged(bool skin_above_follower, bool both_shown,
                                              bool dragging) {
  RestackStep step;
  if (!skin_above_follower || !both_shown || dragging || restacks_ > kMaxFollowerRestacks) {
    return step;
  }
  // Calls one to four restack; the fifth logs and makes the count 5, silencing later ones.
  if (restacks_ == kMaxFollowerRestacks) {
    ++restacks_;
    step.LogLine = "skin: the window manager keeps the skin above the login window";
    return step;
  }
  ++restacks_;
  step.RestackFollower = true;
  return step;
}

}  // namespace gamelogin
