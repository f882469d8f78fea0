#include "app/launcher_entry.h"

#include <glibmm/exception.h>
#include <gtk/gtk.h>
#include <gtkmm/main.h>
#include <gtkmm/messagedialog.h>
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
#include "desktop_identity.h"
#include "log/handler_errors.h"
#include "log/write_log.h"
#include "login/background_layer.h"
#include "login/server_info_request.h"
#include "login/ui/skin_decoding.h"
#include "platform/clock.h"
#include "platform/detached_process.h"
#include "platform/display_server.h"
#include "platform/process_info.h"
#include "platform/program_start.h"
#include "platform/window_lookup.h"
#include "startup/launcher_config.h"
#include "startup/profile_expand.h"
#include "update/desktop_link.h"
#include "update/previous_build.h"
#include "update/stale_files.h"
#include "update/ui/checkupdate_window.h"
#include "update/update_files.h"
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
      [](int exitCode) { ::_exit(exitCode); },
      InstallErrorBoxes(),
  };
}

// The update worker for this run, suspended, with the real HTTP client, the install step
// and the running program's publisher. With updating switched off it counts as passed at
// once and is never started.
std::unique_ptr<TThreadUpdateSelf> CreateUpdateWorker(LauncherServices& services,
                                                      const std::string& versionUrl,
                                                      const std::string& tmpFile) {
  UpdateWorkerConfig config;
  config.http = services.Http;
  config.copy_and_restart = [&installer = *services.Installer] { installer.doCopyAndRestart(); };
  config.program_path = services.ProgramPath;
  config.max_build_bytes = MaxBuildBytes(services.Profile.MaxBuildMiB);
  // The compiled-in values: the ones the build's own signature names.
  const LauncherProfile builtIn = BuiltInProfile();
  config.target = {builtIn.AgentId, builtIn.ClientKind};
  auto worker = std::make_unique<TThreadUpdateSelf>(services.State, versionUrl, tmpFile,
                                                    services.Profile.UpdateMode, std::move(config));
  if (!services.Flags.AutoUpdate) {
    worker->MarkPassed();
  }
  return worker;
}

// The login window's start-up steps, with a failed desktop shortcut shown to the player.
void PrepareLogin(LauncherServices& services) {
  const LoginStartInputs inputs{
      services.Machine,
      services.Debug,
      services.Resources,
      services.ProgramPath,
      [&services](const std::string& address) { StartAdReport(services.Requests, address); },
      [&services](const std::string& programPath, const std::string& arguments,
                  const std::string& linkFileName, const std::string& description) {
        createDesktopLink(services.Shortcuts, services.Home, programPath, arguments, linkFileName,
                          description);
      },
  };
  services.Start = PrepareLoginStart(services.Profile, inputs);
  if (services.Start.DesktopLinkError) {
    Gtk::MessageDialog report(*services.Start.DesktopLinkError, false, Gtk::MESSAGE_ERROR,
                              Gtk::BUTTONS_OK, true);
    report.run();
  }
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
  std::string backendLine;
  // Desktops find the launcher's desktop entry, with its name and icon, by the program's
  // name: it is the windows' class, and without an X display their application id. The
  // application's name stays the program file's, as the titles of its message boxes were.
  g_set_prgname(std::string(kDesktopAppId).c_str());
  g_set_application_name(ProgramFileName().c_str());
  {
    XProbeConnection probe;
    const DisplayFacts display = ReadDisplayFacts(probe);
    const BackendChoice backend = ChooseDisplayBackend(display);
    UseDisplayBackend(backend.ToolkitName);
    session = DesktopSessionOf(display, backend);
    backendLine = backend.LogLine;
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
    std::string flashLine;
    if (StartShowsWindows(flags, profile)) {
      // Launching the web process takes longer than the start-up steps and the windows'
      // set-up together; started now, its launch runs beside them instead of after them.
      // The skin decodes meanwhile on the core the engine's set-up leaves idle.
      services.Skin = StartDecodingLayerImage(services.Resources, kBackgroundImageName);
      services.Browsers =
          std::make_unique<BrowserContext>(BrowserDataFolder(), BrowserCacheFolder());
      const FlashPlayerSettings flash = FlashPlayerSettingsOf(profile);
      if (flash.On) {
        services.Browsers->UseFlashPlayer(std::make_unique<FlashPlayer>(flash));
      }
      flashLine = FlashPlayerStartLine(flash);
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
    initloaclparam(services.State);
    TakeNoteOfRollBack(services.State, temp.Path);
    services.Installer = std::make_unique<SelfInstaller>(
        services.State, InstallSite{services.ProgramPath, ProcessId(), temp.Path},
        ProcessInstallEnvironment());
    Log(backendLine);
    if (!flashLine.empty()) {
      Log(flashLine);
    }
    Log(program_copy_line);

    const UpdateStateData recorded = services.State.Snapshot();
    const std::string& clientId = recorded.ClientId;
    RemoveStaleFilesOfThisLauncher(temp.Path, profile.ParamFileName, clientId,
                                   recorded.ForceCopy == 1 ? recorded.LastUpdateTmp : "",
                                   services.ProgramPath);
    const std::string tempFile = UpdateTempFilePath(temp.Path, ProcessId(), clientId);
    std::string versionUrl = VersionUrlBase(profile);
    if (!UpdateModeRunsLauncher(profile.UpdateMode)) {
      Shutdown(services);
      return 0;
    }
    versionUrl = VersionUrlWithTail(versionUrl, TickCount(), random);
    services.Worker = CreateUpdateWorker(services, versionUrl, tempFile);

    // Floating-point faults in page scripts or plug-ins must never trap the process.
    fedisableexcept(FE_ALL_EXCEPT);

    // One desktop widget per display: its window's class tells whether one runs. Without the
    // widget in the profile the display is not asked.
    const bool widgetRuns = profile.DesktopWidget && WindowOfClassExists(kWidgetWindowClass);
    switch (ChooseStartMode(flags, profile, widgetRuns)) {
      case StartMode::WidgetAlreadyRuns:
        break;
      case StartMode::WidgetOnly:
        RunDesktopWidget(DesktopWidgetContext{services.Resources, profile, Texts(), flags,
                                              services.ProgramPath, UserConfigFolder(),
                                              StartProgram});
        break;
      case StartMode::Normal:
        if (ShouldStartDesktopWidget(profile, widgetRuns)) {
          StartDesktopWidget({services.ProgramPath, temp.Path, profile.WidgetExeName},
                             StartWidgetProcess);
        }
        PrepareLogin(services);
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
