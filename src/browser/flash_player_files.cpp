#include "browser/flash_player_files.h"

namespace gamelogin {
namespace {

// Served files are named by the package (hashed chunk names): letters, digits, dots and
// dashes, nothing that could climb out of the folder.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.front() == '.') {
    return false;
  }
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '-' || c == '_';
    if (!plain) {
      return false;
    }
  }
  return true;
}

std::optional<std::string> ContentTypeOf(std::string_view name) {
  if (name.ends_with(".wasm")) {
    return "application/wasm";
  }
  if (name.ends_with(".js")) {
    return "text/javascript";
  }
  return std::nullopt;
}

// Any page may use the emulator: it is the browser's Flash player, not a site's file.
HttpHeaders CommonHeaders(std::string content_type) {
  return {{"Content-Type", std::move(content_type)},
          {"Access-Control-Allow-Origin", "*"},
          {"X-Content-Type-Options", "nosniff"}};
}

}  // namespace

std::optional<FlashFileAnswer> FlashFileFor(std::string_view uri) {
  const std::string_view base = kFlashPlayerBase;
  if (!uri.starts_with(base)) {
    return std::nullopt;
  }
  std::string_view name = uri.substr(base.size());
  name = name.substr(0, name.find_first_of("?#"));
  if (!IsPlainFileName(name)) {
    return std::nullopt;
  }
  const std::optional<std::string> type = ContentTypeOf(name);
  if (!type) {
    return std::nullopt;
  }
  return FlashFileAnswer{std::string(kFlashPlayerResourceFolder) + std::string(name),
                         CommonHeaders(*type)};
}

HttpHeaders FlashNotFoundHeaders() {
  return CommonHeaders("text/plain; charset=utf-8");
}

}  // namespace gamelogin
