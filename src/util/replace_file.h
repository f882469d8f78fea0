// Replacing a whole file so that readers and a crash see either the old or the new
// content, never a mix: the text is written beside the file, flushed, and renamed over it.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace gamelogin {

// Writes `text` to a new file beside `path` with exactly `mode`, flushes it and renames it
// over `path`. False when any step fails; the file at `path` is then unchanged, no
// temporary file is left behind, and errno tells why the failing step failed.
bool ReplaceFileContents(const std::string& path, std::string_view text, mode_t mode);

}  // namespace gamelogin
