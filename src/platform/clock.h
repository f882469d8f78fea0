// Time as the launcher sees it: a millisecond tick counter for time-outs and the local
// calendar time for log stamps.
#pragma once

#include <cstdint>

#include "util/tick_difference.h"

namespace gamelogin {

// Milliseconds of a monotonic clock, cut to 32 bits: the counter wraps after about 49.7
// days, so two counts are compared only through TickDifference.
uint32_t TickCount();

// A calendar date and time of day; Month 1-12, Day 1-31, Hour 0-23.
struct CalendarTime {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
};

// The local time now.
CalendarTime LocalNow();

}  // namespace gamelogin
