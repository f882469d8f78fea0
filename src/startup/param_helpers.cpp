#include "startup/param_helpers.h"

#include "util/text.h"

namespace gamelogin {

std::string GetUrlParam(std::string_view source, std::string_view key) {
  std::string needle(key);
  needle += '=';
  const size_t found = source.find(needle);
  std::string_view pair = found == std::string_view::npos ? source : source.substr(found);
  if (const size_t amp = pair.find('&'); amp != std::string_view::npos) {
    pair = pair.substr(0, amp);
  }
  const size_t eq = pair.find('=');
  const std::string_view name =
      eq == std::string_view::npos ? std::string_view{} : pair.substr(0, eq);
  if (!EqualsIgnoreCase(name, key)) {
    return {};
  }
  // With no "=" at all the name is empty and equals only an empty key; the value is
  // then everything after the (absent) separator, which is the whole pair.
  return std::string(eq == std::string_view::npos ? pair : pair.substr(eq + 1));
}

bool SplitPair(std::string_view source, char separator, std::string& left, std::string& right) {
  const size_t pos = source.find(separator);
  if (pos == std::string_view::npos) {
    left.clear();
    right.assign(source);
  } else {
    left.assign(source.substr(0, pos));
    right.assign(source.substr(pos + 1));
  }
  return true;
}

}  // namespace gamelogin
