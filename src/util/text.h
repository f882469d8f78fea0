// Small text helpers shared across the core.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace gamelogin {

// Letters A-Z turned to a-z; every other byte (UTF-8 sequences included) unchanged.
std::string AsciiLower(std::string_view text);

// True when the two texts are equal ignoring the case of A-Z.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// True when `part` occurs in `text`. An empty part never occurs, so an empty marker of the
// profile matches no address.
bool Contains(std::string_view text, std::string_view part);

// `text` without leading and trailing blanks and tabs.
std::string_view TrimBlanksAndTabs(std::string_view text);

// Formats a pattern: each "%s" takes the next argument (nothing once they run out),
// "%%" gives one "%", every other character is copied.
std::string FormatS(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace gamelogin
