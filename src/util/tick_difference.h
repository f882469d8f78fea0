// The wrap-safe difference of two 32-bit millisecond tick counts.
#pragma once

#include <cstdint>

namespace gamelogin {

// `later` - `earlier` as a signed 32-bit value, correct across one wrap of the counter.
inline int32_t TickDifference(uint32_t later, uint32_t earlier) {
  return static_cast<int32_t>(later - earlier);
}

}  // namespace gamelogin
