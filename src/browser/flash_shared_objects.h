// The Flash Player emulator keeps a movie's local shared objects in the local storage of
// the page that plays it, one entry per object ("host/path/movie.swf/name"), its value the
// object's .sol bytes in base64. The cache cleaner's Flash step removes these entries and
// nothing else of a site's storage, so that the player's login and the site's own data stay.
// A page that plays them while they are removed would write them back as it goes: the page
// script's guard (flash_page_script.h) undoes that.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "startup/launcher_profile.h"

namespace gamelogin {

// The origins whose storage the Flash step cleans: those of the profile's own addresses
// and of `page_urls` (the pages shown now, the game page among them), each once, http and
// https addresses only.
std::vector<std::string> FlashStorageOrigins(const LauncherProfile& profile,
                                             const std::vector<std::string>& page_urls);

struct FlashStorageCleaning {
  int64_t Removed = 0;                // shared objects removed, over all origins
  std::vector<std::string> Failures;  // "origin: reason" for each origin not cleaned
};

// The log line of a cleaning: how many it removed, and where it could not look.
std::string FlashStorageCleaningLine(const FlashStorageCleaning& outcome);

// A script function of a local-storage entry's key and value: whether the entry is one of
// the emulator's shared objects (a key with a "/", the value base64 of the .sol header:
// 00 BF, a length, "TCSO").
extern const char* const kFlashSharedObjectTest;

// A script for a page of one origin: removes the entries of its local storage that are
// shared objects and evaluates to how many it removed.
std::string FlashSharedObjectsRemovalScript();

}  // namespace gamelogin
