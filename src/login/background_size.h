// The pixel size of the login skin image, 0 x 0 until the background layer has loaded it.
// The login window takes this size as its own, so that it lies exactly on the skin; with
// no image it keeps its designed size.
#pragma once

#include <cstdint>

namespace gamelogin {

inline int32_t BackgroundWidth = 0;
inline int32_t BackgroundHeight = 0;

}  // namespace gamelogin
