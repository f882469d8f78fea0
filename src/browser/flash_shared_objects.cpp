/*
 * Gathers the origins to clean, builds the script that cleans the storage of one, and words the
 * outcome. The test for a shared object is kept as JavaScript text of its own because the page
 * script's guard embeds it too, so removal and guard agree on what counts.
 */
#include "browser/flash_shared_objects.h"

#include <algorithm>
#include <optional>

#include "browser/flash_player_settings.h"
#include "browser/web_origin.h"

namespace gamelogin {

std::vector<std::string> FlashStorageOrigins(const LauncherProfile& profile,
                                             const std::vector<std::string>& page_urls) {
  std::vector<std::string> addresses = FlashProfileAddresses(profile);
  addresses.insert(addresses.end(), page_urls.begin(), page_urls.end());
  std::vector<std::string> origins;
  for (const std::string& url : addresses) {
    const std::optional<WebOrigin> origin = HttpOriginOf(url);
    // Compared as origins, not addresses: two pages of one origin give one entry, in order of
    // first appearance.
    if (origin && std::find(origins.begin(), origins.end(), origin->Text()) == origins.end()) {
      origins.push_back(origin->Text());
    }
  }
  return origins;
}

std::string FlashStorageCleaningLine(const FlashStorageCleaning& outcome) {
  std::string line = "flash shared objects removed: " + std::to_string(outcome.Removed);
  for (size_t i = 0; i < outcome.Failures.size(); ++i) {
    // Failures "a" and "b" end the line with "; not cleaned: a, b".
    line += (i == 0 ? "; not cleaned: " : ", ") + outcome.Failures[i];
  }
  return line;
}

// Only the first 12 bytes are decoded: the header is all it looks at.
const char* const kFlashSharedObjectTest = R"(function (key, value) {
  var head;
  try {
    head = atob((value || "").slice(0, 16));
  } catch (notBase64) {
    return false;
  }
  return key.indexOf("/") > 0 && head.charCodeAt(0) === 0x00 && head.charCodeAt(1) === 0xBF &&
         head.substr(6, 4) === "TCSO";
})";

// The script walks the entries from last to first, since a removal can shift the indexes of the
// entries not yet seen.
std::string FlashSharedObjectsRemovalScript() {
  // Called with the test as its argument.
  constexpr const char* kRemoval = R"((function (isSharedObject) {
  var removed = 0;
  for (var i = localStorage.length - 1; i >= 0; i--) {
    var key = localStorage.key(i);
    if (isSharedObject(key, localStorage.getItem(key))) {
      localStorage.removeItem(key);
      removed++;
    }
  }
  return removed;
}))";
  // The call comes last, so its count is the value the script evaluates to.
  return std::string(kRemoval) + "(" + kFlashSharedObjectTest + ")";
}

}  // namespace gamelogin
