// Writing a desktop entry (a ".desktop" launcher file) so that the desktop runs it.
#pragma once

#include <string>

#include "util/result.h"

namespace gamelogin {

// Replaces `path` atomically (written beside, then renamed) with `text`, executable by
// its owner. Throws std::runtime_error when it cannot be written.
void WriteDesktopEntryFile(const std::string& path, const std::string& text);

// Marks the entry trusted for desktops that ask before running a launcher file from the
// desktop. Fails when the desktop keeps no such mark (nothing is changed).
Result<void> MarkDesktopEntryTrusted(const std::string& path);

}  // namespace gamelogin
