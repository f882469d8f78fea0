// The launcher's composition root: every object that lives for the whole run, who owns it
// and who is handed what. RunLauncher (launcher_entry.cpp) owns one LauncherServices and
// fills it in the order of its members before any window exists, but for Start, the login
// window's creation steps; RunLauncherWindows (launcher_windows.cpp) runs those once the
// background layer exists, builds the windows on it and hands each the parts it uses. No
// other part of the program keeps state of its own for the run, except the log
// (log/write_log.h), which every part appends to.
//
// Who talks to whom:
//   start-up      Profile, Flags, State (initloaclparam),
//                 Browsers (made before the start-up steps, so that its web process
//                 launches beside them)
//   login steps   (after the background layer's creation)
//                 Start (PrepareLoginStart), Requests (the ad report)
//   worker        State (its thread), Installer (an immediate install); publishes its
//                 progress to Updates, which the main loop keeps
//   background    Skin (decoded from Resources); pulls the login window onto itself
//   login window  Profile, Start, Session, State, Resources, Debug, Requests; Updates (the
//                 watchdog's status, the version label); drives the game window and the
//                 progress window (its peers)
//   progress      Profile, Updates, Installer; disables the login window
//   game window   Profile, Session, Resources, ParamFile, ClientFolder; the login
//                 window's commands (LoginWindowHooks)
//   cache cleaner Session, Temp, ParamFile, the browser context; the login and game
//                 windows (shown by the login window, over whichever of them shows)
//   message filter Profile, Session, the debugging keys; the login and game windows; the
//                 global F9 key reports to it
//   exit step     Installer (a build nobody installed)
//   widget        Resources, Profile, Flags, ProgramPath (the widget role has no other
//                 window; the launcher role only starts the widget process, with Temp)
#pragma once

#include <future>
#include <memory>
#include <string>

#include "browser/webkit/browser_context.h"
#include "login/login_form_setup.h"
#include "login/request_threads.h"
#include "login/ui/skin_decoding.h"
#include "platform/http_client.h"
#include "platform/linux/env_debug_channel.h"
#include "platform/linux/gresource_resources.h"
#include "platform/linux/linux_desktop_entries.h"
#include "platform/linux/linux_machine_info.h"
#include "platform/temp_folder.h"
#include "session/game_session.h"
#include "startup/display_backend.h"
#include "startup/launcher_profile.h"
#include "startup/startup_sequence.h"
#include "update/replace_restart.h"
#include "update/update_model.h"
#include "update/update_state.h"
#include "update/update_worker.h"

namespace gamelogin {

struct LauncherServices {
  // The operating system, for the whole run.
  const GResourceResources Resources;   // images and the built-in configuration text
  EnvDebugChannel Debug;                // developer diagnostics, never the log
  const LinuxMachineInfo Machine;       // storage roots and adapters for the start-up steps
  const LinuxDesktopEntries Shortcuts;  // where the start-up writes the desktop shortcut
  const HttpClientFactory Http = [](const HttpTimeouts& timeouts) {
    return CreateCurlHttpClient(timeouts);
  };
  // The server-info and ad-report requests (small documents); their threads end with the
  // run, aborted if still running.
  RequestThreads Requests{Http, DocumentTimeouts()};
  std::string ProgramPath;  // the running program file
  DesktopSession Desktop;   // the display server the windows are on, the session's kind
  std::string Home;         // the user's home folder (the desktop folder lies below it)
  TempFolderChoice Temp;    // log, state file, downloads, install script
  // Cookies, storage and cache of every browser in the launcher; made, and its web process
  // started, as soon as the profile says that windows will show. It outlives the windows.
  std::unique_ptr<BrowserContext> Browsers;
  // The background layer's skin, decoding on a thread of its own from the same moment.
  std::future<DecodedLayerImage> Skin;

  // Filled by the start-up on the main thread; read-only once the windows exist.
  LauncherProfile Profile;
  StartFlags Flags;
  LoginStart Start;  // client folder, adapter addresses, login window layout

  // Shared state. State is written by the worker's thread as well (it locks); Session
  // lives on the interface thread only.
  UpdateState State;
  GameSession Session;

  // The update services; the worker calls the installer and publishes to the model, so it
  // is declared after both and goes first. None with an update mode that ends at once.
  std::unique_ptr<SelfInstaller> Installer;
  std::unique_ptr<UpdateModel> Updates;
  std::unique_ptr<TThreadUpdateSelf> Worker;
};

}  // namespace gamelogin
