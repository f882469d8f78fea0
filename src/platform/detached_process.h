// Starting a program that must outlive the launcher: the install script keeps running
// after the launcher has ended itself, and stops and replaces the launcher's program file.
#pragma once

#include <string>

#include "util/program_launch.h"
#include "util/result.h"

namespace gamelogin {

// The started process's id, or why nothing was started.
using DetachedStart = Result<int>;

// Spawns Argv (Argv[0] a path, no PATH search, never a shell string) in WorkingFolder
// (the current folder when empty), in a new session with no controlling terminal, with
// standard input, output and error on /dev/null, none of the launcher's other file
// descriptors and default signal dispositions. Does not wait for it.
DetachedStart StartDetached(const ProgramLaunch& launch);

}  // namespace gamelogin
