#include "update/replace_restart.h"

#include <stdexcept>

#include "log/write_log.h"
#include "update/program_replacement.h"
#include "update/update_files.h"
#include "util/path.h"
#include "util/replace_file.h"

namespace gamelogin {
namespace {

constexpr std::chrono::milliseconds kWaitBeforeStart{1000};

// An install that could not start is logged, and shown to the player where the program
// can show it: the box alone may never reach a screen (a session that is going away).
void ReportInstallFailure(const InstallEnvironment& env, const std::string& what) {
  Log("restartWithBatKillCopy failed: " + what);
  if (env.ShowError) {
    env.ShowError(what);
  }
}

}  // namespace

SelfInstaller::SelfInstaller(UpdateState& state, InstallSite site, InstallEnvironment env)
    : state_(state), site_(std::move(site)), env_(std::move(env)) {}

SelfUpdateMode SelfInstaller::UpdateMode() const {
  return state_.Read([](const UpdateStateData& data) { return data.UpdateMode; });
}

InstallPlan SelfInstaller::CurrentInstallPlan() const {
  const std::string& program_path = site_.ProgramPath;
  if (program_path.empty()) {
    throw std::runtime_error("cannot determine the launcher's program file");
  }
  const std::string& folder = site_.TempFolder;
  const UpdateStateData state = state_.Snapshot();
  InstallPlan plan;
  plan.ScriptPath = folder + ShellScriptName(state.ClientId);
  plan.WorkingFolder = ParentFolder(program_path);
  plan.Values = {LogFile(),          site_.ProcessId, FileNameOf(program_path),
                 getTmpFile(state_), program_path,    folder,
                 state.ClientId};
  return plan;
}

void RunInstallScript(const InstallPlan& plan, bool restart, const InstallEnvironment& env) {
  try {
    if (!ReplaceFileContents(plan.ScriptPath, ShellScriptText(restart), 0700)) {
      throw std::runtime_error("cannot write " + plan.ScriptPath);
    }
    env.Sleep(kWaitBeforeStart);

    // This quoted form is only for the log. The script gets each value as an argument of its own,
    // so no shell splits or expands it on the way.
    const std::string parameters = BatchParameterString(plan.Values);
    Log("restartWithBatKillCopy(" + std::to_string(restart ? 1 : 0) + "):" + plan.ScriptPath +
        " :" + plan.WorkingFolder + " :param=>: " + parameters);

    ProgramLaunch launch;
    launch.Argv = {"/bin/sh", plan.ScriptPath};
    for (std::string& value : ScriptArguments(plan.Values)) {
      launch.Argv.push_back(std::move(value));
    }
    launch.WorkingFolder = plan.WorkingFolder;
    launch.Hidden = true;
    const DetachedStart started = env.Start(launch);
    Log("run " + plan.ScriptPath + " " + parameters + " ==> " +
        std::to_string(started ? *started : 0));
    if (!started) {
      Log("install script not started: " + started.Error().Reason);
    }
  } catch (const std::exception& error) {
    ReportInstallFailure(env, error.what());
    return;
  }
  env.EndProcess(0);
}

void SelfInstaller::restartWithBatKillCopy(bool restart) {
  Log("restartWithBatKillCopy");
  InstallPlan plan;
  try {
    plan = CurrentInstallPlan();
  } catch (const std::exception& error) {
    ReportInstallFailure(env_, error.what());
    return;
  }
  // A script that cannot copy would end the launcher for nothing (and, at exit, lose the
  // build); refused here, the build stays recorded for a later start.
  if (const Result<void> replaceable = CanReplaceProgram(site_.ProgramPath); !replaceable) {
    ReportInstallFailure(env_, replaceable.Error().Reason);
    return;
  }
  RunInstallScript(plan, restart, env_);
}

void SelfInstaller::doCopyAndRestart() {
  state_.CopyOnExit = false;
  if (RunsLauncher(UpdateMode())) {
    restartWithBatKillCopy(true);
  }
}

void SelfInstaller::doCopyOnExit() {
  if (!state_.CopyOnExit.exchange(false)) {
    return;
  }
  Log("doCopyOnExit()");
  if (RunsLauncher(UpdateMode())) {
    restartWithBatKillCopy(false);
  }
}

}  // namespace gamelogin
