#include "app/launcher_entry.h"

#include <glibmm/exception.h>
#include <gtk/gtk.h>
#include <gtkmm/main.h>

#include <cfenv>
#include <cstdio>
#include <string>

#include "app/development_question.h"
#include "app/launcher_windows.h"
#include "log/handler_errors.h"
#include "platform/clock.h"
#include "platform/linux/gresource_resources.h"
#include "platform/process_info.h"
#include "platform/temp_folder.h"
#include "startup/launcher_config.h"
#include "startup/profile_expand.h"
#include "startup/startup_sequence.h"
#include "update/replace_restart.h"
#include "update/ui/checkupdate_window.h"
#include "update/update_files.h"
#include "update/update_state.h"
#include "update/update_worker_ref.h"
#include "update/write_log.h"
#include "util/random_number.h"

namespace gamelogin {

namespace {

// Profile expansion, then the built-in configuration text's [setup].
void PrepareProfile(LauncherProfile& profile) {
  ExpandProfile(profile);
  ApplyBuiltInSetup(profile, ProgramResources());
}

// The log line of the start-up error being handled; call it inside a catch block.
std::string StartupFailureLine() {
  try {
    throw;
  } catch (const Glib::Exception& error) {
    return "start-up failed: " + error.what().raw();
  } catch (...) {
    return HandlerFailureLine("start-up");
  }
}

// Steps that also run when an earlier step failed. The hot key and the message hook join
// here as those parts arrive; a build that waits is installed last, without restart.
void Shutdown() {
  doCopyOnExit();
}

}  // namespace

int RunLauncher(int argc, char** argv) {
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "gamelogin: cannot open the display\n");
    return 1;
  }
  Gtk::Main::init_gtkmm_internals();
  InstallHooks().ShowError = ShowInstallError;
  try {
    LauncherProfile& profile = Profile();
    State().Modify([&](UpdateStateData& s) { s.ClientId = ClientId(profile); });
    PrepareProfile(profile);

    StartFlags& flags = LaunchFlags();
    flags = argc > 1 ? ReadStartFlags(argv[1]) : StartFlags{};

    if (IsDevelopmentBuildName(ProgramFileName()) &&
        AskDevelopmentBuildQuestion(DevelopmentBuildQuestion(profile))) {
      flags.AutoUpdate = false;
    }
    const int32_t random = RandomBelowInt32Max();

    const TempFolderChoice& temp = TempFolder();
    State().Modify([&](UpdateStateData& s) {
      s.LogFile = temp.Path + profile.LogFileName;
      s.ParamFile = temp.Path + profile.ParamFileName;
    });
    for (const std::string& notice : temp.Notices) {
      Log(notice);
    }
    initloaclparam();

    const std::string clientId = State().Snapshot().ClientId;
    const std::string tempFile = UpdateTempFilePath(temp.Path, ProcessId(), clientId);
    std::string versionUrl = VersionUrlBase(profile);
    if (!UpdateModeRunsLauncher(profile.UpdateMode)) {
      Shutdown();
      return 0;
    }
    versionUrl = VersionUrlWithTail(versionUrl, TickCount(), random);
    CreateUpdateWorker(versionUrl, tempFile, profile.UpdateMode, flags.AutoUpdate);

    // Floating-point faults in page scripts or plug-ins must never trap the process.
    fedisableexcept(FE_ALL_EXCEPT);

    RunLauncherWindows(UpdateWorker());

    // Waits for a running worker: an immediate install it began ends the process first.
    FreeUpdateWorker();
  } catch (...) {
    // Reported and answered with a failing exit code, never left to end the process
    // without a word: the remaining steps are skipped, the shutdown steps still run.
    const std::string line = StartupFailureLine();
    Log(line);
    std::fprintf(stderr, "gamelogin: %s\n", line.c_str());
    ContainHandlerErrors("shutdown", Shutdown);
    return 1;
  }
  Shutdown();
  return 0;
}

}  // namespace gamelogin
