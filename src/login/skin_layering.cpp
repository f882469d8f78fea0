#include "login/skin_layering.h"

namespace gamelogin {

SkinLayeringPlan PlanSkinLayering(DisplayBackend backend) {
  if (backend != DisplayBackend::Wayland) {
    return SkinLayeringPlan{};
  }
  return SkinLayeringPlan{
      SkinLayering::DrawnByLoginWindow,
      "no X display: the login window draws the skin itself; no separate background layer, "
      "no follower, no F9 key grab",
  };
}

}  // namespace gamelogin
