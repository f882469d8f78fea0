// The game window's title for a zone, shared by the login page's game start and the game
// page's own rules and client commands.
#pragma once

#include <string>
#include <string_view>

#include "startup/launcher_profile.h"

namespace gamelogin {

// ZoneTitleFormat with the zone in its "%s" when the profile has one, otherwise
// TxtZoneTitle filled with GameTitle and the zone.
std::string ZoneTitle(const LauncherProfile& profile, const LauncherTexts& texts,
                      std::string_view zone);

}  // namespace gamelogin
