// Installing a downloaded build: write the install script, start it, end the launcher.
// Three callers lead here: the worker for an immediate install (restart policy 2), the
// progress window when the user agrees, and the exit step for a build nobody installed.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/detached_process.h"
#include "update/replace_script.h"
#include "update/update_state.h"
#include "util/program_launch.h"

namespace gamelogin {

// What the install needs from the process and the desktop; the program entry gives the
// real ones, tests run the real script without ending themselves.
struct InstallEnvironment {
  std::function<void(std::chrono::milliseconds)> Sleep;
  std::function<DetachedStart(const ProgramLaunch&)> Start;
  // Ends the process at once, without the normal shutdown; must not return in the program.
  std::function<void(int exit_code)> EndProcess;
  // Shows an error that stopped the install to the user (a message box); the error is
  // logged as well. It may be called on the worker's thread, so the implementation hands
  // the box to the interface thread, and after the main loop has ended (the exit step), so
  // there it must show the box at once.
  std::function<void(const std::string& message)> ShowError;
};

// The running launcher as the install sees it.
struct InstallSite {
  std::string ProgramPath;  // full path of the program file; empty when unknown
  int ProcessId = 0;
  std::string TempFolder;  // the launcher's temporary folder, with its trailing "/"
};

struct InstallPlan {
  std::string ScriptPath;     // the sh script in the temporary folder
  std::string WorkingFolder;  // the launcher's folder; the restarted launcher starts there
  ReplaceScriptValues Values;
};

// Writes the script (mode 0700, replaced atomically), waits 1000 ms, starts it detached
// with the seven values and ends the process with exit code 0. Returns only when an error
// stopped it; the error was then logged and shown through ShowError, and nothing was
// started.
void RunInstallScript(const InstallPlan& plan, bool restart, const InstallEnvironment& env);

// The launcher's install step, on its update record. One exists per launcher, owned by
// the composition root; the worker, the progress window and the exit step call it.
class SelfInstaller {
 public:
  // `state` must outlive the installer.
  SelfInstaller(UpdateState& state, InstallSite site, InstallEnvironment env);

  // The plan for this process: its temporary folder, program file, process id, log file,
  // update temp file and client id. Throws std::runtime_error when the program file is
  // unknown.
  InstallPlan CurrentInstallPlan() const;

  // CurrentInstallPlan + RunInstallScript, with its log lines.
  void restartWithBatKillCopy(bool restart);

  // Clears CopyOnExit; with UpdateMode 1 or 2 installs and restarts.
  void doCopyAndRestart();

  // Only when CopyOnExit is set: clears it and, with UpdateMode 1 or 2, installs without
  // restart. The last step of the launcher's shutdown.
  void doCopyOnExit();

  // Ends the process at once (the environment's EndProcess).
  void EndProcess(int exit_code) const { env_.EndProcess(exit_code); }

 private:
  SelfUpdateMode UpdateMode() const;

  UpdateState& state_;
  const InstallSite site_;
  const InstallEnvironment env_;
};

}  // namespace gamelogin
