// The log-on entry that starts the desktop widget: an XDG autostart file
// "<config folder>/autostart/<value name>.desktop" whose Exec runs the widget program with
// kAutorunArguments.
#pragma once

#include <string>
#include <string_view>

namespace gamelogin {

inline constexpr std::string_view kAutorunArguments = "autorun=1&noupdate=1&startani=1";

// "<config_folder>/autostart/<value_name>.desktop"
std::string AutorunEntryPath(std::string_view config_folder, std::string_view value_name);

// The entry's whole text; every value quoted and escaped so that no character of the
// path changes what runs.
std::string AutorunEntryText(std::string_view widget_program_path, std::string_view value_name);

// True when the entry's Exec is exactly the bare widget program path (no quotes, no
// parameters): such an entry is kept as it is. Any other content, none included, is
// replaced.
bool AutorunEntryLeftAlone(std::string_view entry_text, std::string_view widget_program_path);

// Writes the entry (atomically, creating the autostart folder) unless the one there is left
// alone. A folder or file that cannot be written leaves no entry and one log line.
void RegisterAutorun(const std::string& config_folder, std::string_view value_name,
                     const std::string& widget_program_path);

}  // namespace gamelogin
