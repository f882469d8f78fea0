// The sandboxed web process has a network namespace of its own: it reaches the display only
// through a socket file (the sandbox shows it that file), never through an abstract socket
// or TCP. Without such a file the engine cannot draw, and it ends the whole program.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gamelogin {

// The socket file of the display named `display_name` (as the toolkit names it: ":0",
// ":1.0", "unix:2" for X11, "wayland-0" or an absolute path for Wayland, whose relative
// names lie in `runtime_folder`); none for a display reached over the network
// ("host:10.0") or a name that is neither.
std::optional<std::string> DisplaySocketFile(std::string_view display_name,
                                             std::string_view runtime_folder);

}  // namespace gamelogin
