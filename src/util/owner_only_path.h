// Files and folders whose content steers the launcher (the client folder and its
// configuration file, which set the login page) are used only when another account cannot
// have put them there or change them: a shared data disk or a USB stick may carry a planted
// copy.
#pragma once

#include <string>

namespace gamelogin {

// Empty when `path` belongs to the player (or to the system, which could change anything
// anyway) and nobody else can write it; otherwise why it is refused. A symbolic link is
// refused, not followed. Group write is allowed only for the player's own group, which is
// what a group umask gives on systems with one group per user.
std::string WhyOthersCanChange(const std::string& path);

}  // namespace gamelogin
