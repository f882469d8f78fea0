// The proxy that the user's environment asks for (http_proxy, https_proxy, no_proxy, as
// command-line tools read them), so the embedded browser goes the same way as the rest of
// the launcher's traffic.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace gamelogin {

struct ProxyEnvironment {
  std::string HttpProxy;   // proxy URI for http addresses, empty for a direct connection
  std::string HttpsProxy;  // proxy URI for https addresses
  std::vector<std::string> NoProxyHosts;
  bool NoProxyAtAll = false;  // no_proxy is "*"

  // False when the environment names no proxy: the system's own settings apply then.
  bool IsSet() const { return NoProxyAtAll || !HttpProxy.empty() || !HttpsProxy.empty(); }
};

using EnvLookup = std::function<const char*(const char* name)>;

// Reads the lower-case names first, then HTTPS_PROXY and NO_PROXY (an upper-case HTTP_PROXY
// is not read: CGI servers set it from a request header). A proxy without a scheme is taken
// as http://.
ProxyEnvironment ReadProxyEnvironment(const EnvLookup& lookup);

}  // namespace gamelogin
