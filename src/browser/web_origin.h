// The origin of an http or https address, as the browser keeps a page's storage by it:
// scheme, host and port, in lower case. User names and passwords are no part of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gamelogin {

struct WebOrigin {
  std::string Scheme;  // "http" or "https"
  std::string Host;    // without brackets or port
  std::string Port;    // as written, empty for the scheme's default

  // "http://host" or "http://host:port".
  std::string Text() const;
};

// None for an address of another scheme, without a host, or with a port that is no number.
std::optional<WebOrigin> HttpOriginOf(std::string_view url);

}  // namespace gamelogin
