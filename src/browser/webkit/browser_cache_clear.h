// Removing the cached resources of the launcher's browser context through the engine's
// website-data manager, which counts them as it goes.
#pragma once

#include <cstdint>
#include <functional>

#include "browser/webkit/browser_context.h"
#include "util/result.h"

namespace gamelogin {

// Fetches the context's cache records (memory and disk cache, offline application cache,
// cache storage), removes them and calls `done` on the main loop with their number, or with
// the engine's error. Cookies, local storage and the rest of the login state are not
// touched. `done` runs exactly once while the main loop runs.
void ClearBrowserCacheRecords(BrowserContext& context,
                              std::function<void(const Result<int64_t>&)> done);

}  // namespace gamelogin
