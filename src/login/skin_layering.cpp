#include "login/skin_layering.h"

namespace gamelogin {

SkinLayeringPlan PlanSkinLayering(const DesktopSession& desktop) {
  if (desktop.Backend == DisplayBackend::Wayland) {
    return SkinLayeringPlan{
        SkinLayering::DrawnByLoginWindow,
        // The key grab says for itself that it has no X display to grab F9 on.
        "native Wayland backend: the login window draws the skin itself; no separate "
        "background layer, no follower",
    };
  }
  if (!desktop.KeepsProgramPlacement) {
    return SkinLayeringPlan{
        SkinLayering::DrawnByLoginWindow,
        "the desktop puts back the windows the launcher moves: the login window draws the skin "
        "itself; no separate background layer, no follower",
    };
  }
  return SkinLayeringPlan{};
}

}  // namespace gamelogin
