// The page sources that the cache cleaner's word "SRC" saves for support: the game page's
// and the login page's HTML, in the process's current folder.
#pragma once

#include <string>
#include <string_view>

#include "util/result.h"

namespace gamelogin {

inline constexpr const char* kGameSourceDump = "./gamesrcsave.html";
inline constexpr const char* kLoginSourceDump = "./loginsrcsave.html";

// Replaces the file at `path` with `html` (UTF-8 as given, no byte-order mark) in one
// atomic step. A failure leaves the old file.
Result<void> SavePageSourceDump(const std::string& path, std::string_view html);

}  // namespace gamelogin
