/*
 * Works out a display's socket path from its name alone, without looking at the file system: a
 * name without a colon is taken as Wayland, one with a colon as X11.
 */
#include "browser/sandbox_display.h"

#include <algorithm>

namespace gamelogin {

std::optional<std::string> DisplaySocketFile(std::string_view display_name,
                                             std::string_view runtime_folder) {
  const size_t colon = display_name.rfind(':');
  if (colon == std::string_view::npos) {
    if (display_name.empty()) {
      return std::nullopt;
    }
    if (display_name.front() == '/') {
      return std::string(display_name);
    }
    if (runtime_folder.empty()) {
      return std::nullopt;
    }
    return std::string(runtime_folder) + "/" + std::string(display_name);
  }
  const std::string_view host = display_name.substr(0, colon);
  // An empty host or "unix" means this machine.
  if (!host.empty() && host != "unix") {
    return std::nullopt;
  }
  std::string_view number = display_name.substr(colon + 1);
  // The screen number is dropped, as the socket serves the whole display: ":1.0" gives
  // "/tmp/.X11-unix/X1".
  number = number.substr(0, number.find('.'));
  if (number.empty() ||
      !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return "/tmp/.X11-unix/X" + std::string(number);
}

}  // namespace gamelogin
