/*
 * Answers time queries from the system's monotonic and local clocks.
 */
#include "platform/clock.h"

#include <ctime>

namespace gamelogin {

uint32_t TickCount() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const uint64_t ms =
      static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}

CalendarTime LocalNow() {
  const time_t now = time(nullptr);
  tm parts{};
  if (localtime_r(&now, &parts) == nullptr) {
    return {};
  }
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

}  // namespace gamelogin
