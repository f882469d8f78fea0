// What the operator profile says about the Flash Player emulator in the launcher's pages:
// whether it runs, and which hosts' movies and data it may fetch from a page of another
// host. The emulator fetches a page's movies itself, so a movie on the resource host or a
// content host is a cross-origin load; the browser lets exactly these hosts through, never
// the whole web.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "startup/launcher_profile.h"

namespace gamelogin {

// The emulator's renderer: drawing through the page's 2-D canvas. Chosen from measured
// failure rates on software rendering (bench/flash_panic; see bench/README.md): over 500
// loads of the demo game each, canvas and webgl never failed, wgpu-webgl (the emulator's
// own default) failed on 6; canvas starts as fast and needs the least processor time.
inline constexpr const char* kFlashRenderer = "canvas";

struct FlashPlayerSettings {
  bool On = false;
  // URI patterns of the browser's CORS allow-list ("http://host/*", "https://*.host/*").
  std::vector<std::string> CorsAllowList;
  // A movie not started this long after its player was made is logged (a large movie on a
  // slow line may take longer, so it is not reloaded).
  uint32_t StallReportMs = 30000;
  // A movie that arrived and is not played this long after is a failure of the emulator.
  uint32_t PlayCheckMs = 5000;
};

FlashPlayerSettings FlashPlayerSettingsOf(const LauncherProfile& profile);

// The profile's own addresses whose pages may hold movies or serve them: login, check,
// version, home and link pages.
std::vector<std::string> FlashProfileAddresses(const LauncherProfile& profile);

// The hosts of the profile's own addresses (login, check, version, home and link pages)
// and of its FlashHosts list, each once, without port: the patterns match every port.
// Entries of FlashHosts that are no host name are left out.
std::vector<std::string> FlashCorsAllowList(const LauncherProfile& profile);

// The start-up log line that says which Flash player serves the pages.
std::string FlashPlayerStartLine(const FlashPlayerSettings& settings);

}  // namespace gamelogin
