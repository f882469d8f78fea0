// Addresses in log lines come from pages, which can make them as long as they like: a log
// line shows at most kLoggedAddressBytes of one and says how long it was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gamelogin {

inline constexpr size_t kLoggedAddressBytes = 1024;

// `address` itself when it is short enough, else its first kLoggedAddressBytes (fewer, so
// that no UTF-8 character is split) followed by "...[cut, N bytes]" with its whole length.
std::string LoggedAddress(std::string_view address);

}  // namespace gamelogin
