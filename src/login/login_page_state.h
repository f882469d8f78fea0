// The login browser's bookkeeping and the orders that its handlers give the login window.
//
// The login window owns one LoginPageState and forwards every browser event and timer tick
// to the handlers of login_navigation_policy.h and login_load_watchdog.h. They update the
// state and return a LoginPageActions, which the window applies in the order of its fields
// and whose log lines it writes with Log().
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "util/program_launch.h"
#include "util/rect.h"

namespace gamelogin {

// Where the login page's load stands; the numbers are the ones the log shows.
enum class PageLoad : int32_t {
  // The browser shows one of its own error pages.
  ErrorPage = -2,
  // The last navigation failed.
  NavigateError = -1,
  // Loading, or not yet judged.
  Loading = 0,
  Loaded = 1,
};

constexpr bool IsLoaded(PageLoad load) {
  return load == PageLoad::Loaded;
}

// A navigation error or an error page; only a reload or a new load clears it.
constexpr bool LoadFailed(PageLoad load) {
  return load == PageLoad::NavigateError || load == PageLoad::ErrorPage;
}

struct LoginPageState {
  PageLoad LoadState = PageLoad::Loading;
  // Tick count the watchdog's time-outs count from; activity pushes it into the future.
  uint32_t LoadMark = 0;
  // Loads and automatic reloads so far.
  int32_t LoadAttempts = 0;
  // Download-complete events since the last load, reload or error.
  int32_t DownloadCount = 0;
  // The watchdog timer (200 ms) runs exactly while this is set.
  bool TimerOn = false;
  // The login page's own address was seen: read the account field once the page allows.
  bool AccountPending = false;
  std::string PageAccount;
  // The AIR client has been started; the launcher is closing.
  bool AirClientStarted = false;
  // First tick that found the page loaded, while waiting for the update worker.
  std::optional<uint32_t> ShowWaitStart;
  // The wait line is written once per run.
  bool ShowWaitLogged = false;
};

struct LoginPageActions {
  // Cancel the navigation being decided.
  bool Cancel = false;
  // Read the account field (ReadPageAccount) before anything else.
  bool ReadAccount = false;
  // Hide the login window and the background window.
  bool HideLoginWindows = false;
  // Open the game: GameUrl := this address, show the game window (whose first show loads
  // it), stop the login browser, NavigateGame(GameUrl) when the window had been shown before.
  std::optional<std::string> OpenGame;
  // New caption and title label of the game window.
  std::optional<std::string> GameTitle;
  // Start one server-info request for this zone.
  std::optional<std::string> ServerInfoZone;
  // Start the AIR client, then close the login window (which ends the launcher).
  std::optional<ProgramLaunch> AirClient;
  // Reload the login browser (watchdog reload).
  bool Reload = false;
  // Run the watchdog's tick now rather than at the next 200 ms: the page has just counted
  // as loaded, and the player would only wait longer for it to be shown.
  bool TickNow = false;
  // Put the login browser at these bounds (width, left, height, top in this order).
  std::optional<Rect> PlaceBrowser;
  // Lines for the log file, in order.
  std::vector<std::string> LogLines;
  // Lines for the debug channel, never the log file.
  std::vector<std::string> DebugLines;
};

}  // namespace gamelogin
