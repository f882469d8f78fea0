#include "update/replace_restart.h"

#include "util/path.h"

#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "platform/process_info.h"
#include "platform/temp_folder.h"
#include "update/update_files.h"
#include "update/update_state.h"
#include "update/write_log.h"
#include "util/replace_file.h"

namespace gamelogin {
namespace {

constexpr std::chrono::milliseconds kWaitBeforeStart{1000};

// An install that could not start is shown to the player where the program can, and
// logged otherwise.
void ReportInstallFailure(const InstallEnvironment& env, const std::string& what) {
  if (env.ShowError) {
    env.ShowError(what);
  } else {
    Log("restartWithBatKillCopy failed: " + what);
  }
}

int32_t UpdateMode() {
  return State().Read([](const UpdateStateData& data) { return data.UpdateMode; });
}

}  // namespace

InstallEnvironment& InstallHooks() {
  static InstallEnvironment environment{
      [](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); },
      StartDetached,
      [](int exitCode) { ::_exit(exitCode); },
      nullptr,
  };
  return environment;
}

InstallPlan CurrentInstallPlan() {
  const std::string programPath = ProgramPath();
  if (programPath.empty()) {
    throw std::runtime_error("cannot determine the launcher's program file");
  }
  const std::string folder = TempFolder().Path;
  const UpdateStateData state = State().Snapshot();
  InstallPlan plan;
  plan.ScriptPath = folder + ShellScriptName(state.ClientId);
  plan.WorkingFolder = ParentFolder(programPath);
  plan.Values = {state.LogFile, ProcessId(), ProgramFileName(), getTmpFile(),
                 programPath,   folder,      state.ClientId};
  return plan;
}

void RunInstallScript(const InstallPlan& plan, bool restart, const InstallEnvironment& env) {
  try {
    if (!ReplaceFileContents(plan.ScriptPath, ShellScriptText(restart), 0700)) {
      throw std::runtime_error("cannot write " + plan.ScriptPath);
    }
    env.Sleep(kWaitBeforeStart);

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
    Log("run " + plan.ScriptPath + " " + parameters + " ==> " + std::to_string(started.ProcessId));
    if (started.ProcessId == 0) {
      Log("install script not started: " + started.Error);
    }
  } catch (const std::exception& error) {
    ReportInstallFailure(env, error.what());
    return;
  }
  env.EndProcess(0);
}

void restartWithBatKillCopy(bool restart) {
  Log("restartWithBatKillCopy");
  const InstallEnvironment& env = InstallHooks();
  InstallPlan plan;
  try {
    plan = CurrentInstallPlan();
  } catch (const std::exception& error) {
    ReportInstallFailure(env, error.what());
    return;
  }
  RunInstallScript(plan, restart, env);
}

void doCopyAndRestart() {
  State().CopyOnExit = false;
  if (UpdateModeRunsLauncher(UpdateMode())) {
    restartWithBatKillCopy(true);
  }
}

void doCopyOnExit() {
  if (!State().CopyOnExit.exchange(false)) {
    return;
  }
  Log("doCopyOnExit()");
  if (UpdateModeRunsLauncher(UpdateMode())) {
    restartWithBatKillCopy(false);
  }
}

}  // namespace gamelogin
