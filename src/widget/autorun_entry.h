// The log-on entry that starts the desktop widget: an XDG autostart file
// "<config folder>/autostart/<value name>.desktop" whose Exec runs the widget program with
// kAutorunArguments.
#pragma once

#include <string>
#include <string_view>

namespace gamelogin {

inline constexpr std::string_view kAutorunArguments = "autorun=1&noupdate=1&startani=1";

// "<configFolder>/autostart/<valueName>.desktop"
std::string AutorunEntryPath(std::string_view configFolder, std::string_view valueName);

// The entry's whole text; every value quoted and escaped so that no character of the
// path changes what runs.
std::string AutorunEntryText(std::string_view widgetProgramPath, std::string_view valueName);

// True when the entry's Exec is exactly the bare widget program path (no quotes, no
// parameters): such an entry is kept as it is. Any other content, none included, is
// replaced.
bool AutorunEntryLeftAlone(std::string_view entryText, std::string_view widgetProgramPath);

// Writes the entry (atomically, creating the autostart folder) unless the one there is left
// alone. A folder or file that cannot be written leaves no entry and one log line.
void RegisterAutorun(const std::string& configFolder, std::string_view valueName,
                     const std::string& widgetProgramPath);

}  // namespace gamelogin
