#include "browser/sandbox_display.h"

#include <algorithm>

namespace gamelogin {

std::optional<std::string> DisplaySocketFile(std::string_view displayName,
                                             std::string_view runtimeFolder) {
  const size_t colon = displayName.rfind(':');
  if (colon == std::string_view::npos) {
    if (displayName.empty()) {
      return std::nullopt;
    }
    if (displayName.front() == '/') {
      return std::string(displayName);
    }
    if (runtimeFolder.empty()) {
      return std::nullopt;
    }
    return std::string(runtimeFolder) + "/" + std::string(displayName);
  }
  const std::string_view host = displayName.substr(0, colon);
  if (!host.empty() && host != "unix") {
    return std::nullopt;
  }
  std::string_view number = displayName.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  if (number.empty() ||
      !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return "/tmp/.X11-unix/X" + std::string(number);
}

}  // namespace gamelogin
