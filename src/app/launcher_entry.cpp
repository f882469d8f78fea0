#include "app/launcher_entry.h"

#include <glibmm/exception.h>
#include <gtk/gtk.h>
#include <gtkmm/main.h>
#include <unistd.h>

#include <cfenv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "app/development_question.h"
#include "app/early_session_bus.h"
#include "app/launcher_services.h"
#include "app/launcher_windows.h"
#include "app/program_copy_start.h"
#include "browser/flash_player_settings.h"
#include "browser/webkit/browser_context.h"
#include "browser/webkit/web_process_sandbox.h"
#include "desktop_identity.h"
#include "log/handler_errors.h"
#include "log/write_log.h"
#include "login/background_layer.h"
#include "login/ui/skin_decoding.h"
#include "platform/clock.h"
#include "platform/detached_process.h"
#include "platform/display_server.h"
#include "platform/process_info.h"
#include "platform/program_start.h"
#include "platform/window_lookup.h"
#include "startup/launcher_config.h"
#include "startup/profile_expand.h"
#include "ui/current_monitors.h"
#include "ui/run_on_main_loop.h"
#include "update/previous_build.h"
#include "update/stale_files.h"
#include "update/ui/checkupdate_window.h"
#include "update/update_files.h"
#include "update/update_model.h"
#include "util/random_number.h"
#include "widget/desktop_widget.h"
#include "widget/ui/run_desktop_widget.h"

namespace gamelogin {

namespace {

// The install's real surroundings: it sleeps, starts the script detached, ends the
// process at once and shows its errors in a message box. Made on the interface thread.
InstallEnvironment ProcessInstallEnvironment() {
  return {
      [](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); },
      StartDetached,
      [](int exit_code) { ::_exit(exit_code); },
      InstallErrorBoxes(),
  };
}

// The update worker for this run, suspended, with the real HTTP client, the install step
// and the running program's publisher, publishing to the update model that the windows
// read. With updating switched off it counts as passed at once and is never started.
std::unique_ptr<TThreadUpdateSelf> CreateUpdateWorker(LauncherServices& services,
                                                      const std::string& version_url,
                                                      const std::string& tmp_file) {
  UpdateWorkerConfig config;
  config.http = services.Http;
  config.copy_and_restart = [&installer = *services.Installer] { installer.doCopyAndRestart(); };
  config.program_path = services.ProgramPath;
  config.max_build_bytes = MaxBuildBytes(services.Profile.MaxBuildMiB);
  // The compiled-in values: the ones the build's own signature names.
  const LauncherProfile built_in = BuiltInProfile();
  config.target = {built_in.AgentId, built_in.ClientKind};
  services.Updates =
      std::make_unique<UpdateModel>(services.State.Snapshot().CurVersion, RunOnMainLoop);
  config.publish = [&updates = *services.Updates](const WorkerProgress& progress) {
    updates.Publish(progress);
  };
  auto worker = std::make_unique<TThreadUpdateSelf>(services.State, version_url, tmp_file,
                                                    UpdateModeOf(services.Profile.UpdateMode),
                                                    std::move(config));
  if (!services.Flags.AutoUpdate) {
    worker->MarkPassed();
  }
  return worker;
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

// Steps that also run when an earlier step failed: a build that waits is installed last,
// without restart. The hot key and the message filter are released with the windows.
void Shutdown(LauncherServices& services) {
  if (services.Installer) {
    services.Installer->doCopyOnExit();
  }
}

}  // namespace

int RunLauncher(int argc, char** argv) {
  // First of all, before any display or file is opened: a seed that the player cannot
  // replace hands over to the player's own copy, which can update itself.
  const std::string program_copy_line = RunPlayerCopyIfSeed(argv);
  DesktopSession session;
  std::string backend_line;
  // Desktops find the launcher's desktop entry, with its name and icon, by the program's
  // name: it is the windows' class, and without an X display their application id. The
  // application's name stays the program file's, as the titles of its message boxes were.
  g_set_prgname(std::string(kDesktopAppId).c_str());
  g_set_application_name(ProgramFileName().c_str());
  {
    const DisplayUse use = argc > 1 && WidgetStart(ReadStartFlags(argv[1]), BuiltInProfile())
                               ? DisplayUse::DesktopWidget
                               : DisplayUse::LauncherWindows;
    XProbeConnection probe;
    DisplayFacts display = ReadDisplayFacts();
    display.XReachable = ChoiceNeedsXAnswer(display, use) && probe.Answers(display.XDisplay);
    const BackendChoice backend = ChooseDisplayBackend(display, use);
    UseDisplayBackend(backend.ToolkitName);
    session = DesktopSessionOf(display, backend);
    backend_line = backend.LogLine;
    if (!gtk_init_check(&argc, &argv)) {
      std::fprintf(stderr, "gamelogin: cannot open the display\n");
      return 1;
    }
  }
  Gtk::Main::init_gtkmm_internals();
  const EarlySessionBus session_bus;
  SetLogClock(LocalNow);

  LauncherServices services{};
  services.Desktop = session;
  // A full temporary file system leaves the log empty: said where it can still be seen.
  SetLogFailureReport([&debug = services.Debug](std::string_view line) {
    std::fprintf(stderr, "gamelogin: %.*s\n", static_cast<int>(line.size()), line.data());
    debug.Write(line);
  });
  // Before the services go: no report may reach them afterwards.
  const struct EndLogFailureReport {
    ~EndLogFailureReport() { SetLogFailureReport(nullptr); }
  } end_report;
  try {
    services.ProgramPath = ProgramPath();
    services.Home = HomeFolder();
    LauncherProfile& profile = services.Profile;
    profile = BuiltInProfile();
    services.State.Modify([&](UpdateStateData& s) { s.ClientId = ClientId(profile); });
    ExpandProfile(profile);
    ApplyBuiltInSetup(profile, services.Resources);

    StartFlags& flags = services.Flags;
    flags = argc > 1 ? ReadStartFlags(argv[1]) : StartFlags{};
    std::string flash_line;
    std::string drawing_line;
    if (StartShowsWindows(flags, profile)) {
      // Launching the web process takes longer than the start-up steps and the windows'
      // set-up together; started now, its launch runs beside them instead of after them.
      // The skin decodes meanwhile on the core the engine's set-up leaves idle.
      services.Skin =
          StartDecodingLayerImage(services.Resources, kBackgroundImageName, CurrentScale());
      services.Browsers =
          std::make_unique<BrowserContext>(BrowserDataFolder(), BrowserCacheFolder());
      const FlashPlayerSettings flash = FlashPlayerSettingsOf(profile);
      if (flash.On) {
        services.Browsers->UseFlashPlayer(std::make_unique<FlashPlayer>(flash));
      }
      flash_line = FlashPlayerStartLine(flash);
      if (!services.Browsers->Accelerated()) {
        drawing_line = "web pages: drawn without hardware acceleration (no GPU render node)";
      }
      services.Browsers->StartWebProcess();
    }

    if (IsDevelopmentBuildName(ProgramFileName()) &&
        AskDevelopmentBuildQuestion(DevelopmentBuildQuestion(profile))) {
      flags.AutoUpdate = false;
    }
    const int32_t random = RandomBelowInt32Max();

    services.Temp = ChooseTempFolder(std::getenv("TMPDIR"), "/tmp", UserCacheFolder());
    const TempFolderChoice& temp = services.Temp;
    SetLogFile(temp.Path + profile.LogFileName);
    services.State.Modify(
        [&](UpdateStateData& s) { s.ParamFile = temp.Path + profile.ParamFileName; });
    for (const std::string& notice : temp.Notices) {
      Log(notice);
    }
    if (services.Browsers) {
      if (const auto& off = services.Browsers->SandboxOffNotice()) {
        Log(*off);
      } else {
        ReportWebProcessConfinement([](const std::string& line) { Log(line); });
      }
    }
    initloaclparam(services.State);
    TakeNoteOfRollBack(services.State, temp.Path);
    services.Installer = std::make_unique<SelfInstaller>(
        services.State, InstallSite{services.ProgramPath, ProcessId(), temp.Path},
        ProcessInstallEnvironment());
    Log(backend_line);
    Log(program_copy_line);
    for (const std::string* line : {&flash_line, &drawing_line}) {
      if (!line->empty()) {
        Log(*line);
      }
    }

    const UpdateStateData recorded = services.State.Snapshot();
    const std::string& client_id = recorded.ClientId;
    RemoveStaleFilesOfThisLauncher(temp.Path, profile.ParamFileName, client_id,
                                   recorded.ForceCopy == 1 ? recorded.LastUpdateTmp : "",
                                   services.ProgramPath);
    const std::string temp_file = UpdateTempFilePath(temp.Path, ProcessId(), client_id);
    std::string version_url = VersionUrlBase(profile);
    if (!UpdateModeRunsLauncher(profile.UpdateMode)) {
      Shutdown(services);
      return 0;
    }
    version_url = VersionUrlWithTail(version_url, TickCount(), random);
    services.Worker = CreateUpdateWorker(services, version_url, temp_file);

    // Floating-point faults in page scripts or plug-ins must never trap the process.
    fedisableexcept(FE_ALL_EXCEPT);

    // One desktop widget per display: its window's class tells whether one runs. Without the
    // widget in the profile the display is not asked.
    const bool widget_runs = profile.DesktopWidget && WindowOfClassExists(kWidgetWindowClass);
    switch (ChooseStartMode(flags, profile, widget_runs)) {
      case StartMode::WidgetAlreadyRuns:
        break;
      case StartMode::WidgetOnly:
        RunDesktopWidget(DesktopWidgetContext{services.Resources, profile, Texts(), flags,
                                              services.ProgramPath, UserConfigFolder(),
                                              StartProgram});
        break;
      case StartMode::Normal:
        if (ShouldStartDesktopWidget(profile, widget_runs)) {
          StartDesktopWidget({services.ProgramPath, temp.Path, profile.WidgetExeName},
                             StartWidgetProcess);
        }
        RunLauncherWindows(services);
        break;
    }

    // Waits for a running worker: an immediate install it began ends the process first.
    services.Worker.reset();
  } catch (...) {
    // Reported and answered with a failing exit code, never left to end the process
    // without a word: the remaining steps are skipped, the shutdown steps still run.
    const std::string line = StartupFailureLine();
    Log(line);
    std::fprintf(stderr, "gamelogin: %s\n", line.c_str());
    ContainHandlerErrors("shutdown", [&services] { Shutdown(services); });
    return 1;
  }
  Shutdown(services);
  return 0;
}

}  // namespace gamelogin
