// The game browser's handlers: every navigation and every pop-up request of the game page
// goes through the navigation policy and the client-command rules, and what they decide is
// carried out here on the browser and, through GamePageHost, on the windows. The game window
// owns one controller; tests drive it with a fake browser and a recording host.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "browser/web_browser.h"
#include "game/client_command.h"
#include "game/game_frame_state.h"
#include "game/game_window_geometry.h"
#include "game/helper_restart_gate.h"
#include "log/page_log_budget.h"
#include "session/game_session.h"
#include "startup/launcher_profile.h"
#include "util/program_launch.h"
#include "util/rect.h"

namespace gamelogin {

// What the game page's handlers ask of the game window and, through it, of the login window.
class GamePageHost {
 public:
  virtual ~GamePageHost() = default;
  virtual void Log(const std::string& line) = 0;
  // The debug channel (every address the page navigates to); never the log.
  virtual void Debug(const std::string& line) = 0;
  virtual void HideGameWindow() = 0;
  // LoginWeb(LoginUrl) on the login window, which becomes visible.
  virtual void ReturnToLogin() = 0;
  // Caption and title label of the game window.
  virtual void SetGameTitle(const std::string& title) = 0;
  // One server-info request for the zone.
  virtual void StartServerInfo(const std::string& zone_id) = 0;
  // The tray icon's hint and the application title.
  virtual void SetTrayHint(const std::string& hint) = 0;
  // The monitor the game window is on, with its work area.
  virtual ScreenMetrics Screen() const = 0;
  // The bounds PlaceWindow(useSaved) moves the window to: its default bounds, or the saved
  // ones when `useSaved`.
  virtual Rect PlacementBounds(bool useSaved) const = 0;
  // The window's own maximise command: focuses the game page and maximises.
  virtual void SysMaximize() = 0;
  // Moves and resizes the window, nothing else.
  virtual void MoveWindowTo(const Rect& bounds) = 0;
  // The restore button (true) or the maximise button (false) in the title strip.
  virtual void ShowMaximizedButtons(bool maximized) = 0;
  virtual void ShowGameWindow() = 0;
  virtual void LayoutGameWindow() = 0;
  // Starts the resource helper again and calls `ended` on the user-interface thread once it
  // has ended, or at once when it could not be started.
  virtual void RestartHelper(const ProgramLaunch& launch, std::function<void()> ended) = 0;
};

class GamePageController {
 public:
  // Binds the game page's handlers of `browser`. `frame` is the game window's frame state,
  // which the window keeps up to date; `helper` is the resource helper a client command
  // restarts. `now` is the millisecond tick clock.
  GamePageController(WebBrowser& browser, const LauncherProfile& profile,
                     const LauncherTexts& texts, ResourceHelper helper, GamePageHost& host,
                     GameSession& session, GameFrameState& frame, std::function<uint32_t()> now);
  ~GamePageController();
  GamePageController(const GamePageController&) = delete;
  GamePageController& operator=(const GamePageController&) = delete;

 private:
  PolicyDecision NavigationRequested(const std::string& url);
  PolicyDecision PopupRequested(const std::string& url);
  void ApplyScreenChange(const ClientCommandActions& actions);
  void RestartHelper(const ProgramLaunch& launch);
  // Every log line of the page's handlers, within the page's budget.
  void Log(std::string line);

  WebBrowser& browser_;
  const LauncherProfile& profile_;
  const LauncherTexts& texts_;
  const ResourceHelper resource_helper_;
  GamePageHost& host_;
  GameSession& session_;
  GameFrameState& frame_;
  std::function<uint32_t()> now_;
  PageLogBudget log_budget_{"game page"};
  // Shared with the helper's end report, which may come after the controller is gone.
  std::shared_ptr<HelperRestartGate> helper_ = std::make_shared<HelperRestartGate>();
};

}  // namespace gamelogin
