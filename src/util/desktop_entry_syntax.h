// The value syntax of desktop entry files (".desktop"): how the launcher's own entries
// quote their command lines, and how it reads a value back.
#pragma once

#include <string>
#include <string_view>

namespace gamelogin {

// A value of the "string" type: backslash and control characters escaped, so no character
// of a path or title can start another line (and with it another key).
std::string EscapeDesktopEntryValue(std::string_view value);

// The reverse of EscapeDesktopEntryValue, for values read from an entry ("\s" is a blank).
// An unknown escape keeps its character, a trailing lone backslash is dropped.
std::string UnescapeDesktopEntryValue(std::string_view value);

// One argument of an Exec command line, always quoted: inside quotes ", `, $ and \ take a
// backslash, and "%" is doubled so that it never reads as a field code. The result goes
// through EscapeDesktopEntryValue like every other value.
std::string QuoteDesktopExecArgument(std::string_view argument);

}  // namespace gamelogin
