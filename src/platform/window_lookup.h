// Looking for a window of another process on the user's display: the desktop widget runs
// once per display, and its window's class tells whether it runs.
#pragma once

#include <string_view>

namespace gamelogin {

// True when a window whose X11 class (the class part of WM_CLASS) is `window_class` exists
// on the display that $DISPLAY names, shown or not. False when there is no display.
bool WindowOfClassExists(std::string_view window_class);

}  // namespace gamelogin
