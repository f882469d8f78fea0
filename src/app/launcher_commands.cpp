#include "app/launcher_commands.h"

#include <gdk/gdkx.h>
#include <gtkmm/messagedialog.h>

#include <utility>

#include "app/launcher_actions.h"
#include "log/write_log.h"
#include "login/login_commands.h"
#include "ui/open_outside.h"
#include "ui/question_icon.h"
#include "ui/unreported_minimize.h"

namespace gamelogin {
namespace {

// Activates the window with the display server's present time: F9 and the tray come without
// an input event of the window's own, and a window manager that prevents focus stealing
// would take an activation without a time for an old one and only mark the window.
void PresentNow(Gtk::Window& window) {
  const Glib::RefPtr<Gdk::Window> gdk = window.get_window();
  if (gdk && GDK_IS_X11_WINDOW(gdk->gobj())) {
    window.present(gdk_x11_get_server_time(gdk->gobj()));
  } else {
    window.present();
  }
}

}  // namespace

void OpenHostsFile() {
  OpenOutside("hosts file", "file:///etc/hosts");
}

LauncherCommands::LauncherCommands(const LauncherProfile& profile, const GameSession& session,
                                   const std::string& private_folder)
    : profile_(profile),
      session_(session),
      actions_(MakeLauncherActions([this](LauncherCommand command) { Run(command); })),
      tray_(actions_, private_folder) {
  // The icon's hint is the application's title until a game gives it one of its own.
  tray_.SetHint(profile_.LauncherTitle);
}

void LauncherCommands::SetWindows(LauncherCommandWindows windows, PutAwayWays ways) {
  windows_.emplace(windows);
  ways_ = std::move(ways);
  const std::string prefix(kLauncherActionGroup);
  windows.Login.insert_action_group(prefix, actions_);
  windows.Game.insert_action_group(prefix, actions_);
  // Back on screen from minimised: a "hide" that minimised is over. Ahead of the window's
  // own handler, which may end the event's emission.
  windows.Login.signal_window_state_event().connect(
      [this](GdkEventWindowState* event) {
        if ((event->changed_mask & GDK_WINDOW_STATE_ICONIFIED) != 0 &&
            (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) == 0) {
          visibility_.LoginRestored();
        }
        return false;
      },
      /*after=*/false);
}

void LauncherCommands::Run(LauncherCommand command) {
  if (!windows_) {
    return;
  }
  switch (command) {
    case LauncherCommand::Reload:
      Reload();
      break;
    case LauncherCommand::ShowHide:
      ShowHide();
      break;
    case LauncherCommand::CleanCache:
      CleanCache();
      break;
    case LauncherCommand::Hosts:
      OpenHostsFile();
      break;
    case LauncherCommand::Quit:
      ConfirmQuit();
      break;
    case LauncherCommand::Minimize:
      Minimize();
      break;
  }
}

HideFacts LauncherCommands::PutAwayFacts() const {
  return HideFacts{tray_.IconShown(), ways_.HotKeyReachesLauncher && ways_.HotKeyReachesLauncher(),
                   ways_.DesktopMinimizes};
}

Gtk::Window& LauncherCommands::PhaseWindow() const {
  return session_.InGame ? static_cast<Gtk::Window&>(windows_->Game)
                         : static_cast<Gtk::Window&>(windows_->Login);
}

bool LauncherCommands::PhaseWindowMinimized() const {
  const Gtk::Window& window = PhaseWindow();
  return window.get_visible() && IsMinimized(window);
}

void LauncherCommands::ShowHide() {
  const bool minimized = PhaseWindowMinimized();
  Apply(visibility_.ShowHide(PutAwayFacts(), session_.InGame, minimized), minimized);
}

void LauncherCommands::Minimize() {
  const bool minimized = PhaseWindowMinimized();
  Apply(visibility_.Minimize(PutAwayFacts(), session_.InGame, minimized), minimized);
}

void LauncherCommands::Apply(const PutAwayStep& step, bool phase_minimized) {
  if (step.LogLine) {
    Log(*step.LogLine);
  }
  if (step.Minimize) {
    MinimizeLauncher();
  }
  if (!step.ShowHide) {
    return;
  }
  const ShowHidePlan& plan = *step.ShowHide;
  windows_->Login.SetLoginWindowsVisible(plan.LoginWindowsVisible);
  if (plan.GameWindowVisible) {
    windows_->Game.ShowGame();
  } else {
    windows_->Game.HideGame();
  }
  if (plan.BringToFront) {
    windows_->Login.UnminimizeLoginWindows();
    UnminimizeWindow(windows_->Game);
    // Window managers give a minimised window back when it is activated; a request to map
    // it again is not always enough (GNOME's keeps it minimised).
    if (phase_minimized) {
      PresentNow(PhaseWindow());
    }
    windows_->Login.BringLoginToFront();
  }
}

void LauncherCommands::MinimizeLauncher() {
  // The skin has no taskbar entry, and some window managers minimise no such window: it
  // leaves the screen with the login window instead (the login window's state event).
  for (Gtk::Window* window :
       {static_cast<Gtk::Window*>(&windows_->Login), static_cast<Gtk::Window*>(&windows_->Game)}) {
    if (window->get_visible()) {
      MinimizeWindow(*window);
    }
  }
}

void LauncherCommands::Reload() {
  Tpykgamefrm& game = windows_->Game;
  const ReloadPlan plan = PlanReload(
      {game.GameShowing(), game.GameUrl(), windows_->Login.get_visible(), session_.InGame});
  for (const std::string& line : plan.LogLines) {
    Log(line);
  }
  if (plan.ReloadGame) {
    game.NavigateGame(*plan.ReloadGame);
  }
  if (plan.ReloadLogin) {
    windows_->Login.LoginWeb(profile_.LoginUrl);
  }
}

void LauncherCommands::CleanCache() {
  // Above whichever launcher window the player sees: the login window, or the game window
  // while a game runs.
  Tpykloginfrm& login = windows_->Login;
  windows_->Cleaner.ShowModal(login.get_visible() ? static_cast<Gtk::Window*>(&login)
                                                  : static_cast<Gtk::Window*>(&windows_->Game));
}

void LauncherCommands::ConfirmQuit() {
  const LauncherTexts& texts = Texts();
  Gtk::MessageDialog prompt(windows_->Login, texts.TxtQuitConfirm, false, Gtk::MESSAGE_QUESTION,
                            Gtk::BUTTONS_OK_CANCEL, true);
  prompt.set_title(texts.TxtQuitCaption);
  ShowQuestionIcon(prompt);
  prompt.set_default_response(Gtk::RESPONSE_CANCEL);
  if (prompt.run() == Gtk::RESPONSE_OK) {
    windows_->Login.EndApplication();
  }
}

}  // namespace gamelogin
