// The install script that replaces the launcher's program file with a downloaded build.
//
// A running launcher cannot replace itself, so it writes a script into the temporary
// folder, starts it with seven values and ends. The script stops what is left of the
// launcher, puts the build in place, optionally starts it, and removes the update temp
// files. The sh script that restarts keeps the replaced build until the new one has shown
// its login page, and puts it back when the new one cannot start (previous_build.h). Two forms
// exist: the Windows batch text (kept line for line, because the log and the operators' support
// know it) and the POSIX sh script that this launcher runs.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace gamelogin {

// The seven values the script receives, in the order of its parameters.
struct ReplaceScriptValues {
  std::string LogFile;          // 1: the script appends its output here
  int ProcessId = 0;            // 2: the launcher to stop
  std::string ProgramFileName;  // 3: its program file name, for stopping leftovers
  std::string TmpFile;          // 4: the downloaded build
  std::string ProgramPath;      // 5: the program file to replace (full path)
  std::string TempFolder;       // 6: with its trailing separator
  std::string ClientId;         // 7: names the update temp files to remove
};

// "aa_<ClientId>_update_quorix_self.sh".
std::string ShellScriptName(std::string_view client_id);

// The values as the batch file's command-line tail: each as one blank and the value in
// double quotes, so the text begins with a blank.
std::string BatchParameterString(const ReplaceScriptValues& values);

// The values as separate arguments for the sh script's "$1" to "$7".
std::vector<std::string> ScriptArguments(const ReplaceScriptValues& values);

// How long a restarted build may take to show its login page before it is rolled back.
inline constexpr std::chrono::seconds kNewBuildStartLimit{120};

// The sh script (LF line ends: a CR would become part of every command).
std::string ShellScriptText(bool restart, std::chrono::seconds start_limit = kNewBuildStartLimit);

}  // namespace gamelogin
