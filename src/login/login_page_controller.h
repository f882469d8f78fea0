// The login browser's handlers: every event of the login page and every tick of the load
// watchdog goes through the navigation policy and the watchdog rules, and what they decide
// is carried out here on the browser and, through LoginPageHost, on the windows. The login
// window owns one controller; tests drive it with a fake browser and a fake host.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "browser/web_browser.h"
#include "log/page_log_budget.h"
#include "login/login_load_watchdog.h"
#include "login/login_navigation_policy.h"
#include "login/login_page_state.h"
#include "session/game_session.h"
#include "update/update_status.h"
#include "util/program_launch.h"
#include "util/rect.h"

namespace gamelogin {

// What the login page's handlers ask of the windows around the login browser.
class LoginPageHost {
 public:
  virtual ~LoginPageHost() = default;
  virtual void Log(const std::string& line) = 0;
  // The debug channel (page addresses, the account read from the page); never the log.
  virtual void Debug(const std::string& line) = 0;
  // Whether lines of the debug channel reach anybody.
  virtual bool DebugListening() const { return true; }
  // Current bounds of the login browser inside the login window.
  virtual Rect LoginBrowserBounds() const = 0;
  // Width, left, height and top, in this order.
  virtual void PlaceLoginBrowser(const Rect& bounds) = 0;
  // The 200 ms watchdog timer runs while enabled.
  virtual void SetWatchdogTimer(bool enabled) = 0;
  // Hides the login window and the background window.
  virtual void HideLoginWindows() = 0;
  // The game window takes `game_url` as its GameUrl and shows; its first show places it,
  // loads GameUrl and sets the session's GamePlaced.
  virtual void ShowGameWindow(const std::string& game_url) = 0;
  virtual void NavigateGame(const std::string& game_url) = 0;
  // Caption and title label of the game window.
  virtual void SetGameTitle(const std::string& title) = 0;
  // One server-info request for the zone.
  virtual void StartServerInfo(const std::string& zone_id) = 0;
  virtual void StartProgram(const ProgramLaunch& launch) = 0;
  // Closes the login window, which ends the launcher.
  virtual void CloseLoginWindow() = 0;
};

class LoginPageController {
 public:
  using TickSource = std::function<uint32_t()>;
  using WorkerStatus = std::function<UpdateStatus()>;

  // Binds the login page's handlers of `browser`. `now` is the millisecond tick clock;
  // `worker_status` reads the update worker's status from the update model.
  LoginPageController(WebBrowser& browser, LoginPageContext context, LoginPageHost& host,
                      GameSession& session, TickSource now, WorkerStatus worker_status);
  ~LoginPageController();
  LoginPageController(const LoginPageController&) = delete;
  LoginPageController& operator=(const LoginPageController&) = delete;

  // Where the watchdog puts the login browser once the page shows (recorded at creation).
  void SetLoginBrowserRect(const Rect& bounds) { login_browser_rect_ = bounds; }
  const Rect& LoginBrowserRect() const { return login_browser_rect_; }

  // Loads (or reloads) `url` in the login browser and arms the watchdog.
  void LoginWeb(const std::string& url);
  // One tick of the watchdog timer.
  void TimerTick();
  // Reads the account field of a loaded page into PageAccount.
  void ReadPageAccount();

  const LoginPageState& PageState() const { return state_; }
  // Load attempts are counted from creation on.
  void ResetLoadAttempts() { state_.LoadAttempts = 0; }

 private:
  void Apply(const LoginPageActions& actions);
  PolicyDecision NavigationRequested(const NavigationRequest& request);
  void LoadChanged(const LoadChange& change);
  void SyncTimer();

  WebBrowser& browser_;
  LoginPageContext context_;
  LoginPageHost& host_;
  GameSession& session_;
  TickSource now_;
  WorkerStatus worker_status_;
  LoginPageState state_;
  Rect login_browser_rect_;
  bool timer_enabled_ = false;
  // Every log line of the page's handlers goes through it.
  PageLogBudget log_budget_{"login page"};
};

}  // namespace gamelogin
