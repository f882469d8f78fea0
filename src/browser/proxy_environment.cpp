/*
 * Builds the proxy settings from variables read through the caller's lookup: the two proxy values
 * are trimmed and given a scheme where they lack one, and the no-proxy list is cut at its commas.
 */
#include "browser/proxy_environment.h"

#include <string_view>

#include "util/text.h"

namespace gamelogin {
namespace {

std::string Lookup(const EnvLookup& lookup, const char* lower, const char* upper) {
  const char* value = lookup(lower);
  // A variable set to an empty text counts as unset, so the upper-case name still gets its turn.
  if ((value == nullptr || *value == '\0') && upper != nullptr) {
    value = lookup(upper);
  }
  return value == nullptr ? std::string() : std::string(value);
}

std::string ProxyUri(std::string_view value) {
  value = TrimBlanksAndTabs(value);
  if (value.empty() || value.find("://") != std::string_view::npos) {
    return std::string(value);
  }
  return "http://" + std::string(value);
}

}  // namespace

ProxyEnvironment ReadProxyEnvironment(const EnvLookup& lookup) {
  ProxyEnvironment env;
  env.HttpProxy = ProxyUri(Lookup(lookup, "http_proxy", nullptr));
  env.HttpsProxy = ProxyUri(Lookup(lookup, "https_proxy", "HTTPS_PROXY"));
  const std::string no_proxy = Lookup(lookup, "no_proxy", "NO_PROXY");
  std::string_view rest = no_proxy;
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    const std::string_view host = TrimBlanksAndTabs(rest.substr(0, comma));
    // Without a further comma the rest becomes empty, which ends the loop; "a, ,b" gives the hosts
    // "a" and "b".
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    if (host == "*") {
      env.NoProxyAtAll = true;
    } else if (!host.empty()) {
      env.NoProxyHosts.emplace_back(host);
    }
  }
  return env;
}

}  // namespace gamelogin
