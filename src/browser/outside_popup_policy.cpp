/*
 * Judges a pop-up by the player's gesture first and the rate second, and words the log line of one
 * that was dropped.
 */
#include "browser/outside_popup_policy.h"

#include "log/logged_address.h"

namespace gamelogin {

OutsidePopup OutsidePopupPolicy::Decide(bool user_gesture, uint32_t now) {
  if (!user_gesture) {
    return OutsidePopup::NoUserGesture;
  }
  // Only pop-ups that would open count against the rate.
  return budget_.Take(now) ? OutsidePopup::Open : OutsidePopup::TooMany;
}

std::string DroppedPopupLine(OutsidePopup why, std::string_view url) {
  // Every value but NoUserGesture is worded as the rate limit, so Open must not be passed.
  const std::string reason =
      why == OutsidePopup::NoUserGesture
          ? std::string("no click or key in the page asked for it")
          : "more than " + std::to_string(kOutsidePopupsPerMinute) + " in a minute";
  return "pop-up not opened (" + reason + "):" + LoggedAddress(url);
}

}  // namespace gamelogin
