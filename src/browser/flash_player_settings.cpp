#include "browser/flash_player_settings.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "browser/web_origin.h"
#include "util/text.h"
#include "flash_player_version.h"

namespace gamelogin {
namespace {

bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A host name or IPv4 address, optionally "*." and a name; no port, no IPv6 literal
// (the patterns have no way to write one).
bool IsHostPattern(std::string_view host) {
  if (host.starts_with("*.")) {
    host.remove_prefix(2);
  }
  return !host.empty() && host.front() != '.' && host.front() != '-' && host.back() != '.' &&
         std::all_of(host.begin(), host.end(), IsHostCharacter);
}

// The host of an http or https address; empty for anything else (an empty profile entry
// among them).
std::string HostOfAddress(std::string_view url) {
  const std::optional<WebOrigin> origin = HttpOriginOf(url);
  return origin ? origin->Host : std::string();
}

void AddHost(std::vector<std::string>& hosts, std::string host) {
  if (IsHostPattern(host) && std::find(hosts.begin(), hosts.end(), host) == hosts.end()) {
    hosts.push_back(std::move(host));
  }
}

}  // namespace

std::vector<std::string> FlashProfileAddresses(const LauncherProfile& profile) {
  return {profile.LoginUrl, profile.AirLoginUrl, profile.FlashCheckUrl, profile.VersionPageUrl,
          profile.HomeUrl,  profile.BbsUrl,      profile.RechargeUrl,   profile.ServiceUrl};
}

std::vector<std::string> FlashCorsAllowList(const LauncherProfile& profile) {
  std::vector<std::string> hosts;
  for (const std::string& url : FlashProfileAddresses(profile)) {
    AddHost(hosts, HostOfAddress(url));
  }
  const std::string_view list = profile.FlashHosts;
  size_t start = 0;
  while (start < list.size()) {
    const size_t end = std::min(list.find_first_of(", \t", start), list.size());
    AddHost(hosts, AsciiLower(list.substr(start, end - start)));
    start = end + 1;
  }
  std::vector<std::string> patterns;
  for (const std::string& host : hosts) {
    patterns.push_back("http://" + host + "/*");
    patterns.push_back("https://" + host + "/*");
  }
  return patterns;
}

FlashPlayerSettings FlashPlayerSettingsOf(const LauncherProfile& profile) {
  FlashPlayerSettings settings;
  settings.On = profile.FlashEmulator;
  if (settings.On) {
    settings.CorsAllowList = FlashCorsAllowList(profile);
  }
  return settings;
}

std::string FlashPlayerStartLine(const FlashPlayerSettings& settings) {
  if (!settings.On) {
    return "flash player: none (switched off by the operator profile)";
  }
  return std::string("flash player: ") + kFlashPlayerName + " " + kFlashPlayerVersion + " (" +
         kFlashPlayerChannel + ", built " + kFlashPlayerBuildDate + "), renderer " + kFlashRenderer;
}

}  // namespace gamelogin
