// A program the core decides to start: the platform spawns it with exactly this argument
// vector, never through a shell, so no character of an argument (page addresses come from
// outside) can change what runs.
#pragma once

#include <string>
#include <vector>

namespace gamelogin {

struct ProgramLaunch {
  // Argv[0] is the program's path, the rest are its arguments.
  std::vector<std::string> Argv;
  std::string WorkingFolder;
  // Start without showing a window (helpers that run in the background).
  bool Hidden = false;

  friend bool operator==(const ProgramLaunch&, const ProgramLaunch&) = default;
};

}  // namespace gamelogin
