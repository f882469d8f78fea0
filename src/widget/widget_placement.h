// Where the desktop widget window goes: towards the bottom right of the primary monitor,
// two of its own sizes away from the right edge and from the bottom of the work area.
#pragma once

#include <cstdint>

#include "util/rect.h"

namespace gamelogin {

// left = monitor width - 2 x width, top = work-area height - 2 x height, both counted
// from the monitor's top-left corner (which need not be the screen's origin).
Rect WidgetPlacement(const Rect& monitor, const Rect& work_area, int32_t width, int32_t height);

}  // namespace gamelogin
