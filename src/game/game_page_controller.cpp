#include "game/game_page_controller.h"

#include <exception>
#include <string>
#include <utility>

#include "game/game_navigation_policy.h"
#include "log/logged_address.h"

namespace gamelogin {

GamePageController::GamePageController(WebBrowser& browser, const LauncherProfile& profile,
                                       const LauncherTexts& texts, std::string client_folder,
                                       GamePageHost& host, GameSession& session,
                                       GameFrameState& frame, std::function<uint32_t()> now)
    : browser_(browser),
      profile_(profile),
      texts_(texts),
      client_folder_(std::move(client_folder)),
      host_(host),
      session_(session),
      frame_(frame),
      now_(std::move(now)) {
  browser_.OnBeforeNavigate2 = [this](const std::string& url, bool& cancel) {
    BeforeNavigate(url, cancel);
  };
  browser_.OnNewWindow3 = [this](const std::string& url, bool& cancel) { NewWindow(url, cancel); };
}

GamePageController::~GamePageController() {
  browser_.OnBeforeNavigate2 = nullptr;
  browser_.OnNewWindow3 = nullptr;
}

void GamePageController::BeforeNavigate(const std::string& url, bool& cancel) {
  cancel = false;
  const GameNavigationActions actions = OnGameBeforeNavigate(url, profile_, texts_, session_);
  for (const std::string& line : actions.DebugLines) {
    host_.Debug(line);
  }
  for (const std::string& line : actions.LogLines) {
    Log(line);
  }
  // The decision stands before anything is done about it: a failing window step cannot let
  // the login page load in the game window.
  cancel = actions.Cancel;
  try {
    if (actions.ReturnToLogin) {
      browser_.Stop();
      host_.HideGameWindow();
      host_.ReturnToLogin();
    }
    if (actions.GameTitle) {
      host_.SetGameTitle(*actions.GameTitle);
    }
    if (actions.ServerInfoZone) {
      host_.StartServerInfo(*actions.ServerInfoZone);
    }
  } catch (const std::exception& error) {
    Log("game jumpurl:" + LoggedAddress(url) + " [error:" + error.what() + "]");
  }
}

void GamePageController::NewWindow(const std::string& url, bool& cancel) {
  cancel = false;
  std::string helper_exe = host_.HelperExe();
  if (helper_exe.empty()) {
    helper_exe = kHelperProgram;
  }
  const ClientCommandActions actions =
      OnGameNewWindow(url, profile_, texts_, host_.Screen(), frame_.NormalBounds(),
                      ResourceHelper{client_folder_, helper_exe}, session_);
  for (const std::string& line : actions.LogLines) {
    Log(line);
  }
  cancel = actions.Cancel;
  // A client command that cannot be carried out is dropped without a word, in the log too:
  // the page sends the next one soon enough.
  try {
    ApplyScreenChange(actions);
    if (actions.AppTitle) {
      host_.SetTrayHint(*actions.AppTitle);
    }
    if (actions.GameTitle) {
      host_.SetGameTitle(*actions.GameTitle);
    }
    if (actions.RestartHelper) {
      RestartHelper(*actions.RestartHelper);
    }
  } catch (const std::exception&) {
    // Dropped on purpose (see above).
  }
}

void GamePageController::RestartHelper(const ProgramLaunch& launch) {
  switch (helper_->Ask(now_())) {
    case HelperRestart::Start:
      host_.RestartHelper(launch, [gate = std::weak_ptr(helper_)] {
        if (const auto alive = gate.lock()) {
          alive->Ended();
        }
      });
      return;
    case HelperRestart::StillRunning:
      // The page asks with every command; the helper it asked for before is still there.
      return;
    case HelperRestart::TooOften:
      Log("game restart of " + launch.Argv.front() + " left out: more than " +
          std::to_string(kHelperStartsPerMinute) + " in a minute");
      return;
  }
}

void GamePageController::Log(std::string line) {
  for (const std::string& admitted : log_budget_.Admit(std::move(line), now_())) {
    host_.Log(admitted);
  }
}

void GamePageController::ApplyScreenChange(const ClientCommandActions& actions) {
  switch (actions.Screen) {
    case ScreenChange::None:
    case ScreenChange::LeaveFixedSize:
      return;
    case ScreenChange::Maximize:
      // The saved placement becomes the bounds that restore goes back to, without moving
      // the window there first: it moves once, to its maximised bounds, and is laid out
      // once. The maximised bounds are never saved: the frame saves only a normal placement.
      frame_.MovedNormal(host_.PlacementBounds(/*useSaved=*/true));
      host_.SysMaximize();
      host_.ShowMaximizedButtons(true);
      host_.LayoutGameWindow();
      return;
    case ScreenChange::FixedSize:
      host_.MoveWindowTo(actions.FixedBounds);
      frame_.MovedNormal(actions.FixedBounds);
      host_.ShowMaximizedButtons(false);
      host_.ShowGameWindow();
      host_.LayoutGameWindow();
      return;
  }
}

}  // namespace gamelogin
