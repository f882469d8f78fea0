// Facts about the running launcher process.
#pragma once

#include <string>

namespace gamelogin {

int ProcessId();

// Full path of the running program file; empty when it cannot be determined.
std::string ProgramPath();

// The last component of ProgramPath(), e.g. "gamelogin".
std::string ProgramFileName();

// The user's home folder: $HOME, else the account's entry; empty when neither is known.
std::string HomeFolder();

// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else
// ~/.config. No trailing "/".
std::string UserConfigFolder();

}  // namespace gamelogin
