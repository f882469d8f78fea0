// The desktop entry files (".desktop") the launcher writes for its own programs: the
// values escaped by GLib's key-file writer, and the quoting of an Exec command line,
// which that writer leaves to the caller.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gamelogin {

// "[Desktop Entry]" with each key and its value of the "string" type in the given order:
// backslash, line breaks and leading blanks escaped, so no character of a path or title
// can start another line (and with it another key) or be lost.
std::string DesktopEntryFileText(const std::vector<std::pair<std::string, std::string>>& keys);

// The Exec value of an entry's "[Desktop Entry]" group as a desktop would read it (escapes
// undone); nullopt when the text is no valid entry or that group has no Exec key.
std::optional<std::string> DesktopEntryExec(std::string_view entry_text);

// One argument of an Exec command line, always quoted: inside quotes ", `, $ and \ take a
// backslash, and "%" is doubled so that it never reads as a field code. The result is
// escaped once more as a value, like every other value.
std::string QuoteDesktopExecArgument(std::string_view argument);

}  // namespace gamelogin
