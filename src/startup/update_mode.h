// The profile's update mode, which decides already at start whether the launcher runs.
#pragma once

#include <cstdint>

namespace gamelogin {

// Only update modes 1 and 2 run the launcher (any other mode ends it at start), and only
// they keep downloaded builds and install them.
inline bool UpdateModeRunsLauncher(int32_t update_mode) {
  return update_mode == 1 || update_mode == 2;
}

}  // namespace gamelogin
