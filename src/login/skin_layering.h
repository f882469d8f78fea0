// How the skin and the login window reach the screen. On an X display they are two windows:
// the translucent skin as a background layer, and the login window kept on it by the
// follower. Without one (the native Wayland backend) a program can neither place its windows
// nor keep one on another, and on a desktop that puts back every window the program moves
// the follower cannot keep the login window on the skin either: there the login window
// draws the skin itself, below its controls and its page, and the player drags the whole
// launcher by it.
#pragma once

#include <optional>
#include <string>

#include "startup/display_backend.h"

namespace gamelogin {

enum class SkinLayering { BackgroundLayer, DrawnByLoginWindow };

struct SkinLayeringPlan {
  SkinLayering Layering = SkinLayering::BackgroundLayer;
  // Says, once at the start, what cannot exist on this display.
  std::optional<std::string> LogLine;
};

SkinLayeringPlan PlanSkinLayering(const DesktopSession& desktop);

}  // namespace gamelogin
