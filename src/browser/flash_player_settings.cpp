/*
 * Turns an operator profile into the emulator's settings: whether it is on and, only then, which
 * hosts pages may fetch from across origins. Hosts come from the profile's addresses, cut down to
 * the bare name, and then from its free-text list. Both kinds pass through one filter that drops
 * malformed and repeated names, and each host left becomes an http and an https pattern.
 */
#include "browser/flash_player_settings.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "flash_player_version.h"

namespace gamelogin {
namespace {

// Lower case only, so text must go through Lower before it is tested.
bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which a plain char may hold.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// A host name or IPv4 address, optionally "*." and a name; no port, no IPv6 literal
// (the patterns have no way to write one).
bool IsHostPattern(std::string_view host) {
  // "*.example.com" is tested as "example.com"; a star anywhere else fails the character test.
  if (host.starts_with("*.")) {
    host.remove_prefix(2);
  }
  return !host.empty() && host.front() != '.' && host.front() != '-' && host.back() != '.' &&
         std::all_of(host.begin(), host.end(), IsHostCharacter);
}

// The host of an http or https address, in lower case, without port and user; empty
// for anything else (an empty profile entry among them).
std::string HostOfAddress(std::string_view url) {
  const size_t scheme_end = url.find("://");
  if (scheme_end == std::string_view::npos) {
    return {};
  }
  const std::string scheme = Lower(url.substr(0, scheme_end));
  if (scheme != "http" && scheme != "https") {
    return {};
  }
  std::string_view authority = url.substr(scheme_end + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  return Lower(authority.substr(0, authority.find(':')));
}

void AddHost(std::vector<std::string>& hosts, std::string host) {
  // Also drops the empty host that HostOfAddress returns for an address it cannot use.
  if (IsHostPattern(host) && std::find(hosts.begin(), hosts.end(), host) == hosts.end()) {
    hosts.push_back(std::move(host));
  }
}

}  // namespace

std::vector<std::string> FlashCorsAllowList(const LauncherProfile& profile) {
  std::vector<std::string> hosts;
  for (const std::string* url :
       {&profile.LoginUrl, &profile.AirLoginUrl, &profile.FlashCheckUrl, &profile.VersionPageUrl,
        &profile.HomeUrl, &profile.BbsUrl, &profile.RechargeUrl, &profile.ServiceUrl}) {
    AddHost(hosts, HostOfAddress(*url));
  }
  const std::string_view list = profile.FlashHosts;
  size_t start = 0;
  while (start < list.size()) {
    // The last entry has no separator after it; without the min, npos + 1 would wrap to 0 and the
    // loop would start over. Two separators in a row give an empty entry, which AddHost drops.
    const size_t end = std::min(list.find_first_of(", \t", start), list.size());
    AddHost(hosts, Lower(list.substr(start, end - start)));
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
