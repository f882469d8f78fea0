// Lookups in texts of name=value pairs joined by "&" (command line, page addresses,
// client commands) and the split of a short text such as "1024*768".
#pragma once

#include <string>
#include <string_view>

namespace gamelogin {

// The value of the pair named `key`, or empty. The search for key + "=" is exact and
// may match anywhere; the found pair's name is then compared ignoring case. Only "&"
// ends a value, and the value is returned undecoded.
std::string GetUrlParam(std::string_view source, std::string_view key);

// Cuts `source` at the first `separator`: left gets what stands before it (empty when
// there is none), right what follows (the whole text when there is no separator).
// Always returns true.
bool SplitPair(std::string_view source, char separator, std::string& left, std::string& right);

}  // namespace gamelogin
