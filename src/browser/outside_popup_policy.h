// Which pop-ups of a page go to the player's default browser: only those the player asked
// for with a click or a key in the page, and at most kOutsidePopupsPerMinute of them, so a
// page cannot flood the desktop with browser windows. Client commands never get here: the
// game page's handler takes them first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "util/rate_budget.h"

namespace gamelogin {

inline constexpr uint32_t kOutsidePopupsPerMinute = 5;

enum class OutsidePopup { Open, NoUserGesture, TooMany };

class OutsidePopupPolicy {
 public:
  OutsidePopup Decide(bool user_gesture, uint32_t now);

 private:
  RateBudget budget_{kOutsidePopupsPerMinute, 60'000};
};

// The log line of a pop-up that is not opened.
std::string DroppedPopupLine(OutsidePopup why, std::string_view url);

}  // namespace gamelogin
