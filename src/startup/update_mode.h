// The profile's update mode, which decides already at start whether the launcher runs.
#pragma once

#include <cstdint>

namespace gamelogin {

// Only modes 1 and 2 run the launcher, and only they keep downloaded builds and install
// them; 0, 3 and any other number end the launcher at start. The two of each kind behave
// alike.
enum class SelfUpdateMode : int32_t {
  EndsAtStart = 0,
  Updates = 1,
  UpdatesToo = 2,
  EndsAtStartToo = 3,
};

// The profile's number as a mode; a number not named above ends the launcher too.
constexpr SelfUpdateMode UpdateModeOf(int32_t number) {
  return static_cast<SelfUpdateMode>(number);
}

constexpr bool RunsLauncher(SelfUpdateMode mode) {
  return mode == SelfUpdateMode::Updates || mode == SelfUpdateMode::UpdatesToo;
}

inline bool UpdateModeRunsLauncher(int32_t update_mode) {
  return RunsLauncher(UpdateModeOf(update_mode));
}

}  // namespace gamelogin
