#include "game/game_page_controller.h"

#include <exception>
#include <string>
#include <utility>

#include "game/game_navigation_policy.h"
#include "log/logged_address.h"

namespace gamelogin {

GamePageController::GamePageController(WebBrowser& browser, const LauncherProfile& profile,
                                       const LauncherTexts& texts, ResourceHelper helper,
                                       GamePageHost& host, GameSession& session,
                                       GameFrameState& frame, std::function<uint32_t()> now)
    : browser_(browser),
      profile_(profile),
      texts_(texts),
      resource_helper_(std::move(helper)),
      host_(host),
      session_(session),
      frame_(frame),
      now_(std::move(now)) {
  browser_.OnNavigationRequested = [this](const NavigationRequest& request) {
    return NavigationRequested(request.Url);
  };
  browser_.OnPopupRequested = [this](const PopupRequest& request) {
    return PopupRequested(request.Url);
  };
}

GamePageController::~GamePageController() {
  browser_.OnNavigationRequested = nullptr;
  browser_.OnPopupRequested = nullptr;
}

PolicyDecision GamePageController::NavigationRequested(const std::string& url) {
  const GameNavigationActions actions = OnGameNavigationRequested(url, profile_, texts_, session_);
  for (const std::string& line : actions.DebugLines) {
    host_.Debug(line);
  }
  for (const std::string& line : actions.LogLines) {
    Log(line);
  }
  // The decision stands before anything is done about it: a failing window step cannot let
  // the login page load in the game window.
  const PolicyDecision decision = actions.Cancel ? PolicyDecision::Ignore : PolicyDecision::Use;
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
  return decision;
}

PolicyDecision GamePageController::PopupRequested(const std::string& url) {
  const ClientCommandActions actions = OnGamePopupRequested(
      url, profile_, texts_, host_.Screen(), frame_.NormalBounds(), resource_helper_, session_);
  for (const std::string& line : actions.LogLines) {
    Log(line);
  }
  const PolicyDecision decision = actions.Cancel ? PolicyDecision::Ignore : PolicyDecision::Use;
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
  return decision;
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
