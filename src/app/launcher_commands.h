// The launcher-wide commands and what carries them out: show/hide (F9, the tray, the game
// window's tray button and, by the profile, the close buttons), reload (F5), the cache
// cleaner, the hosts file, the quit prompt and the login window's minimise button. One
// action of the launcher's action group each (launcher_actions.h); the tray, whose menu is
// bound to the same actions, lives here too. What a command does is decided in core
// (login/launcher_visibility.h, login/login_commands.h); this class asks and carries it out
// on the windows.
#pragma once

#include <giomm/simpleactiongroup.h>

#include <functional>
#include <optional>
#include <string>

#include "app/launcher_tray.h"
#include "game/ui/pykgamefrm.h"
#include "login/launcher_visibility.h"
#include "login/ui/pykloginfrm.h"
#include "maintenance/ui/clearfrm.h"
#include "session/game_session.h"
#include "session/launcher_command.h"
#include "startup/launcher_profile.h"

namespace gamelogin {

// The windows the commands work on.
struct LauncherCommandWindows {
  Tpykloginfrm& Login;
  Tpykgamefrm& Game;
  Tclearfrm& Cleaner;
};

// What the desktop offers to bring a put-away launcher back, besides the tray icon.
struct PutAwayWays {
  // Whether F9 reaches the launcher while none of its windows has the focus.
  std::function<bool()> HotKeyReachesLauncher;
  // Whether the desktop minimises windows and gives them back.
  bool DesktopMinimizes = true;
};

class LauncherCommands {
 public:
  // Makes the action group and the tray icon, whose picture for StatusNotifier hosts goes
  // into `private_folder`.
  LauncherCommands(const LauncherProfile& profile, const GameSession& session,
                   const std::string& private_folder);
  LauncherCommands(const LauncherCommands&) = delete;
  LauncherCommands& operator=(const LauncherCommands&) = delete;

  // The windows, once they all exist: the action group goes into the login and the game
  // window. Commands do nothing before; nothing may run them once a window is gone.
  void SetWindows(LauncherCommandWindows windows, PutAwayWays ways);

  void Run(LauncherCommand command);
  // The tray icon's hint (the game's client commands put the player's name into it).
  void SetTrayHint(const std::string& hint) { tray_.SetHint(hint); }

 private:
  // Each needs the windows.
  void ShowHide();
  void Reload();
  void CleanCache();
  void ConfirmQuit();
  void Minimize();
  HideFacts PutAwayFacts() const;
  // The window the player sees in this phase (login or game) is minimised.
  bool PhaseWindowMinimized() const;
  Gtk::Window& PhaseWindow() const;
  void Apply(const PutAwayStep& step, bool phase_minimized);
  // Minimises the launcher's shown windows.
  void MinimizeLauncher();

  const LauncherProfile& profile_;
  const GameSession& session_;
  std::optional<LauncherCommandWindows> windows_;
  PutAwayWays ways_;
  LauncherVisibility visibility_;
  Glib::RefPtr<Gio::SimpleActionGroup> actions_;
  LauncherTray tray_;
};

// Opens the hosts file with the desktop's default program (the tray's item, the cleaner's).
void OpenHostsFile();

}  // namespace gamelogin
