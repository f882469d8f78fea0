/*
 * Cuts an http or https address into scheme, host and port by text search. Addresses that differ
 * only in path, letter case, user name or a spelled-out default port give equal parts.
 */
#include "browser/web_origin.h"

#include <algorithm>
#include <cctype>

#include "util/text.h"

namespace gamelogin {

std::string WebOrigin::Text() const {
  return Scheme + "://" + Host + (Port.empty() ? "" : ":" + Port);
}

std::optional<WebOrigin> HttpOriginOf(std::string_view url) {
  const size_t scheme_end = url.find("://");
  if (scheme_end == std::string_view::npos) {
    return std::nullopt;
  }
  WebOrigin origin;
  origin.Scheme = AsciiLower(url.substr(0, scheme_end));
  if (origin.Scheme != "http" && origin.Scheme != "https") {
    return std::nullopt;
  }
  std::string_view authority = url.substr(scheme_end + 3);
  // The path, query and fragment go first, since a colon or "@" in them would otherwise be read as
  // part of the host.
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  const size_t colon = authority.find(':');
  origin.Host = AsciiLower(authority.substr(0, colon));
  if (colon != std::string_view::npos) {
    origin.Port = std::string(authority.substr(colon + 1));
  }
  const bool numeric = std::all_of(origin.Port.begin(), origin.Port.end(),
                                   [](unsigned char c) { return std::isdigit(c) != 0; });
  if (origin.Host.empty() || !numeric) {
    return std::nullopt;
  }
  const bool default_port = (origin.Scheme == "http" && origin.Port == "80") ||
                            (origin.Scheme == "https" && origin.Port == "443");
  if (default_port) {
    origin.Port.clear();
  }
  return origin;
}

}  // namespace gamelogin
