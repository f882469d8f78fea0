/*
 * Turns the profile's built-in templates into final values and derives two names from AgentId,
 * which is read here but never changed.
 */
#include "startup/profile_expand.h"

#include "util/path.h"
#include "util/text.h"

namespace gamelogin {

// Templates are overwritten in place, so this is meant to run once, and before ApplyAirConfig,
// which looks for the file named by AirClientExe.
void ExpandProfile(LauncherProfile& profile) {
  profile.LogFileName = FormatS(profile.LogFileName, {profile.AgentId, profile.FamilyCode});
  profile.ParamFileName = FormatS(profile.ParamFileName, {profile.AgentId, profile.FamilyCode});
  profile.VersionPageUrl = FormatS(profile.VersionPageUrl, {profile.AgentId});
  profile.GameTitle = FormatS(profile.GameTitle, {profile.OperatorPrefix});
  profile.ZoneTitleFormat = FormatS(profile.ZoneTitleFormat, {profile.OperatorPrefix});
  profile.LauncherTitle = FormatS(profile.LauncherTitle, {profile.OperatorPrefix});
  profile.AirClientExe = LinuxProgramName(profile.AirClientExe);
  profile.WidgetExeName = LinuxProgramName(profile.WidgetExeName);
}

// AgentId "abc" gives "abc_pm_config.ini".
std::string ConfigFileName(const LauncherProfile& profile) {
  return profile.AgentId + "_" + "pm_config.ini";
}

std::string ClientId(const LauncherProfile& profile) {
  return "zur_" + profile.AgentId;
}

}  // namespace gamelogin
