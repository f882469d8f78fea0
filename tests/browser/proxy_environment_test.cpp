#include "browser/proxy_environment.h"

#include <gtest/gtest.h>

#include <map>

namespace gamelogin {
namespace {

// A missing name yields null, as getenv does, so an unset variable stays distinct from an empty
// one.
ProxyEnvironment Read(const std::map<std::string, std::string>& vars) {
  return ReadProxyEnvironment([&](const char* name) -> const char* {
    const auto it = vars.find(name);
    return it == vars.end() ? nullptr : it->second.c_str();
  });
}

TEST(ProxyEnvironment, EmptyEnvironmentLeavesTheSystemSettings) {
  const ProxyEnvironment env = Read({});
  EXPECT_FALSE(env.IsSet());
  // Neither an exception list alone nor an empty proxy value counts as a proxy setting.
  EXPECT_FALSE(Read({{"no_proxy", "localhost"}}).IsSet());
  EXPECT_FALSE(Read({{"http_proxy", ""}}).IsSet());
}

TEST(ProxyEnvironment, ReadsProxiesWithSchemeAndPrefersLowerCase) {
  const ProxyEnvironment env = Read({{"http_proxy", "proxy.lan:3128"},
                                     {"HTTP_PROXY", "http://ignored:1"},
                                     {"https_proxy", " https://secure.lan:8443 "},
                                     {"HTTPS_PROXY", "http://ignored:2"}});
  EXPECT_TRUE(env.IsSet());
  EXPECT_EQ(env.HttpProxy, "http://proxy.lan:3128");
  EXPECT_EQ(env.HttpsProxy, "https://secure.lan:8443");
}

TEST(ProxyEnvironment, UpperCaseHttpProxyIsNotTrusted) {
  EXPECT_FALSE(Read({{"HTTP_PROXY", "http://evil:1"}}).IsSet());
  EXPECT_EQ(Read({{"HTTPS_PROXY", "socks5://s:1080"}}).HttpsProxy, "socks5://s:1080");
}

TEST(ProxyEnvironment, SplitsNoProxyAndRecognisesTheWildcard) {
  ProxyEnvironment env = Read({{"http_proxy", "http://p:1"},
                               {"no_proxy", " localhost, 127.0.0.1,,.example.com ,10.0.0.0/8"}});
  EXPECT_EQ(env.NoProxyHosts,
            (std::vector<std::string>{"localhost", "127.0.0.1", ".example.com", "10.0.0.0/8"}));
  EXPECT_FALSE(env.NoProxyAtAll);

  env = Read({{"NO_PROXY", "*"}, {"http_proxy", "http://p:1"}});
  EXPECT_TRUE(env.NoProxyAtAll);
  EXPECT_TRUE(env.IsSet());
  EXPECT_TRUE(env.NoProxyHosts.empty());
}

}  // namespace
}  // namespace gamelogin
