// The first step of a start: a seed (a program the player cannot replace) hands over to
// the player's own copy, which it makes or refreshes first.
#pragma once

#include <string>

namespace gamelogin {

// Starts the player's copy in place of this process when this program is a seed and the
// copy can be had, with the same arguments. Otherwise returns the start's log line, which
// says which copy runs and why (the log is not open yet).
std::string RunPlayerCopyIfSeed(char** argv);

}  // namespace gamelogin
