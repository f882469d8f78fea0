// Handing an address to the desktop from a window that goes on without it: a failure leaves
// one log line "<where> failed: <why>" and nothing else.
#pragma once

#include <string>
#include <string_view>

namespace gamelogin {

// Opens `uri` with the desktop's default handler (http, https and file addresses only).
void OpenOutside(std::string_view where, const std::string& uri);

}  // namespace gamelogin
