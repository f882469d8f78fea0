/*
 * Holds back at most one address.
 */
#include "browser/draw_before_load.h"

#include <utility>

namespace gamelogin {

std::optional<std::string> DrawBeforeLoad::Load(const std::string& url) {
  if (!waiting_for_draw_) {
    return url;
  }
  waiting_ = url;
  return std::nullopt;
}

std::optional<std::string> DrawBeforeLoad::Drawn() {
  waiting_for_draw_ = false;
  // Emptied as it is handed out, so a second call returns nothing.
  return std::exchange(waiting_, std::nullopt);
}

}  // namespace gamelogin
