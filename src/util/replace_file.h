// Replacing a whole file so that readers and a crash see either the old or the new
// content, never a mix: the text is written beside the file, flushed, and renamed over it.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "util/result.h"

namespace gamelogin {

// Writes `text` to a new file beside `path` with `mode` (less the process's umask, as
// open() applies it), flushes it and renames it over `path` (GLib's consistent and durable
// replace). On failure ("cannot write <path>: <why the failing step failed>") the file at
// `path` is unchanged and no temporary file is left behind.
Result<void> ReplaceFileContents(const std::string& path, std::string_view text, mode_t mode);

// Whether `name` is a temporary copy that ReplaceFileContents makes beside the file named
// `file_name` (both without folder): that name, ".", and six letters or digits. A crash
// between writing the copy and renaming it leaves one behind.
bool IsReplaceCopyName(std::string_view name, std::string_view file_name);

// ReplaceFileContents with the bytes and permission bits of the regular file `source`, so
// a copied program stays runnable. Fails with "cannot read <source>: <why>" or as
// ReplaceFileContents does.
Result<void> ReplaceFileWithCopy(const std::string& source, const std::string& path);

}  // namespace gamelogin
