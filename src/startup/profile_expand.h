// Start-up formatting of the operator profile and the names derived from it.
#pragma once

#include <string>

#include "startup/launcher_profile.h"

namespace gamelogin {

// Formats the pattern members with the operator id, family code and operator prefix:
// LogFileName and ParamFileName with (AgentId, FamilyCode), VersionPageUrl with
// (AgentId), GameTitle, ZoneTitleFormat and LauncherTitle with (OperatorPrefix). The
// program names (AirClientExe, WidgetExeName) become this platform's names, without ".exe".
// Runs once per process: a second call would format already formatted texts.
void ExpandProfile(LauncherProfile& profile);

// The configuration file's name in the client folder: AgentId + "_pm_config.ini".
std::string ConfigFileName(const LauncherProfile& profile);

// The id that names this launcher's update files: "zur_" + AgentId.
std::string ClientId(const LauncherProfile& profile);

}  // namespace gamelogin
