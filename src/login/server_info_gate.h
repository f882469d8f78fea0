// When a server-info request is made: once per game start, never two at a time, and no
// more than kServerInfoRequestsPerMinute however often pages show game start addresses
// (frames and the page's own address changes included).
//
// A game start is a game start address in the login page, or one in the game page for
// another zone than the last one asked about (the player changed server there); the game
// page opening the address it was given, or coming back to it, is the same start. A start
// seen while a request runs waits for it, the newest one only, and is asked about when it
// ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "util/rate_budget.h"

namespace gamelogin {

inline constexpr uint32_t kServerInfoRequestsPerMinute = 6;

class ServerInfoGate {
 public:
  struct Step {
    // Start one request for this zone now.
    std::optional<std::string> Start;
    // A log line: the first start left out for the rate since a request was last made.
    std::optional<std::string> LogLine;
  };

  // A game start address for `zone`; `login_page` tells which page showed it.
  Step GameStart(const std::string& zone, bool login_page, uint32_t now);
  // The running request has ended.
  Step RequestEnded(uint32_t now);

 private:
  Step Begin(const std::string& zone, uint32_t now);

  RateBudget budget_{kServerInfoRequestsPerMinute, 60'000};
  std::optional<std::string> last_zone_;
  bool running_ = false;
  std::optional<std::string> waiting_;
  bool told_left_out_ = false;
};

}  // namespace gamelogin
