// What the game window does with its page's navigations: a way back to the login page
// returns the player to the login window, a game start address retitles the window and asks
// for the server's name, anything else is only logged.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/game_session.h"
#include "startup/launcher_profile.h"

namespace gamelogin {

struct GameNavigationActions {
  bool Cancel = false;
  // Stop the game browser, hide the game window, LoginWeb(LoginUrl) on the login window and
  // make the login window visible.
  bool ReturnToLogin = false;
  // New caption and title label of the game window.
  std::optional<std::string> GameTitle;
  // Start one server-info request for this zone.
  std::optional<std::string> ServerInfoZone;
  std::vector<std::string> LogLines;
  std::vector<std::string> DebugLines;
};

// Every navigation of the game browser, frames included.
GameNavigationActions OnGameNavigationRequested(std::string_view url,
                                                const LauncherProfile& profile,
                                                const LauncherTexts& texts, GameSession& session);

}  // namespace gamelogin
