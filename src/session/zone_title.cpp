/*
 * A non-empty profile format receives the zone alone; the interface text receives the game title
 * before the zone.
 */
#include "session/zone_title.h"

#include "util/text.h"

namespace gamelogin {

std::string ZoneTitle(const LauncherProfile& profile, const LauncherTexts& texts,
                      std::string_view zone) {
  if (!profile.ZoneTitleFormat.empty()) {
    return FormatS(profile.ZoneTitleFormat, {zone});
  }
  return FormatS(texts.TxtZoneTitle, {profile.GameTitle, zone});
}

}  // namespace gamelogin
