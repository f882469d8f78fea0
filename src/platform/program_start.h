// Starting other programs and handing addresses to the desktop. Page addresses and other
// outside texts pass through here, so nothing is ever run through a shell.
#pragma once

#include <functional>
#include <string>

#include "util/program_launch.h"
#include "util/result.h"

namespace gamelogin {

// Spawns the program with exactly its argument vector in its working folder (the current
// folder when that is empty) and does not wait for it. A program name without a "/" is
// looked up on PATH. Fails when it could not be started.
Result<void> StartProgram(const ProgramLaunch& launch);

// StartProgram, and `ended` is called on the main loop once the program has ended. Not
// called when the start fails.
Result<void> StartWatchedProgram(const ProgramLaunch& launch, std::function<void()> ended);

// Runs the program as StartProgram does and waits for its end, its standard output going
// to the file `output` (made or emptied). Fails when it could not be started or did not exit
// with status 0.
Result<void> RunProgram(const ProgramLaunch& launch, const std::string& output);

// Opens an http, https or file address with the desktop's default handler. Any other
// scheme is refused (a failure), so a page cannot make the desktop run something else.
Result<void> OpenWithDefaultHandler(const std::string& uri);

// Starts the user's default web browser without an address.
Result<void> StartDefaultBrowser();

}  // namespace gamelogin
