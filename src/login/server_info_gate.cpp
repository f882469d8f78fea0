/*
 * Game starts and ended requests both lead to Begin, which spends the rate budget and marks a
 * request as running. The caller must report RequestEnded after each Start it receives, or later
 * zones stay parked.
 */
#include "login/server_info_gate.h"

#include <utility>

namespace gamelogin {

ServerInfoGate::Step ServerInfoGate::GameStart(const std::string& zone, bool login_page,
                                               uint32_t now) {
  if (!login_page && last_zone_ == zone) {
    return {};
  }
  // Recorded even when the start is then parked or left out, so the game page repeating this zone
  // does not ask again.
  last_zone_ = zone;
  if (running_) {
    // Overwrites an earlier one: starts for 6, then 7, leave 7.
    waiting_ = zone;
    return {};
  }
  return Begin(zone, now);
}

ServerInfoGate::Step ServerInfoGate::RequestEnded(uint32_t now) {
  running_ = false;
  if (!waiting_) {
    return {};
  }
  const std::string zone = *std::exchange(waiting_, std::nullopt);
  return Begin(zone, now);
}

ServerInfoGate::Step ServerInfoGate::Begin(const std::string& zone, uint32_t now) {
  if (!budget_.Take(now)) {
    // Said once: a page can show game start addresses much faster than the log should grow.
    if (std::exchange(told_left_out_, true)) {
      return {};
    }
    return {std::nullopt, "server info request for zone " + zone + " left out: more than " +
                              std::to_string(kServerInfoRequestsPerMinute) +
                              " game starts in a minute"};
  }
  told_left_out_ = false;
  running_ = true;
  return {zone, std::nullopt};
}

}  // namespace gamelogin
