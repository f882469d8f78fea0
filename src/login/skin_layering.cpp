#include "login/skin_layering.h"

namespace gamelogin {

SkinLayeringPlan PlanSkinLayering(DisplayBackend backend) {
  if (backend != DisplayBackend::Wayland) {
    return SkinLayeringPlan{};
  }
  return SkinLayeringPlan{
      SkinLayering::DrawnByLoginWindow,
      // The key grab says for itself that it has no X display to grab F9 on.
      "no X display: the login window draws the skin itself; no separate background layer, "
      "no follower",
  };
}

}  // namespace gamelogin
