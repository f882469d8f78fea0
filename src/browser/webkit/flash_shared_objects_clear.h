// The cache cleaner's Flash step in the browser: the Flash Player emulator's shared objects
// removed from the local storage of the given origins. Each origin's storage is reached by
// an empty page of that origin, made in place (nothing is fetched from its site), in a view
// without the emulator.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "browser/flash_shared_objects.h"
#include "browser/webkit/browser_context.h"

namespace gamelogin {

// Cleans the origins one after the other and calls `done` once on the main loop when all
// are through. The context must outlive the cleaning.
void ClearFlashSharedObjects(BrowserContext& context, std::vector<std::string> origins,
                             std::function<void(const FlashStorageCleaning&)> done);

}  // namespace gamelogin
