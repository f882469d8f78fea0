/*
 * Sorts one address of the game page by two markers from the profile and returns the steps for the
 * caller to carry out; only the session is changed on the spot.
 */
#include "game/game_navigation_policy.h"

#include <exception>

#include "log/logged_address.h"
#include "session/zone_title.h"
#include "startup/param_helpers.h"
#include "util/text.h"

namespace gamelogin {

GameNavigationActions OnGameNavigationRequested(std::string_view url,
                                                const LauncherProfile& profile,
                                                const LauncherTexts& texts, GameSession& session) {
  GameNavigationActions actions;
  const std::string address(url);
  actions.DebugLines.push_back(address);
  try {
    // Tested first, so an address holding both markers goes back to the login page.
    if (Contains(address, profile.LoginPathMarker)) {
      actions.LogLines.push_back("game stop jumpurl:" + LoggedAddress(address));
      actions.Cancel = true;
      actions.ReturnToLogin = true;
      session.InGame = false;
    } else if (Contains(address, profile.ZoneBootMarker)) {
      actions.LogLines.push_back("game find gameboot jumpurl:" + LoggedAddress(address));
      session.ZoneId = GetUrlParam(address, "zoneid");
      session.InGame = true;
      // An empty zone id leaves GameTitle unset, and the window keeps its caption.
      if (!session.ZoneId.empty()) {
        actions.GameTitle = ZoneTitle(profile, texts, session.ZoneId);
      }
      actions.ServerInfoZone = session.ZoneId;
    } else {
      actions.LogLines.push_back("game jumpurl:" + LoggedAddress(address));
    }
  } catch (const std::exception& error) {
    // The session keeps what was set before the throw: if ZoneTitle fails, ZoneId and InGame
    // stand, but ServerInfoZone is unset.
    actions.LogLines.push_back("game jumpurl:" + LoggedAddress(address) +
                               " [error:" + error.what() + "]");
  }
  return actions;
}

}  // namespace gamelogin
