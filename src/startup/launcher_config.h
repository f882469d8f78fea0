// The configuration that changes the profile without a rebuild: the built-in text
// "memconfig" (sections [setup] and [iesetup]) and the file AgentId + "_pm_config.ini" in
// the client folder (section [setup]), followed by the "{@mac}"/"{@pmid}" placeholders and
// the one-shot login page "pm_1"/"run_1".
//
// Precedence, lowest first: built-in profile, the built-in text's [setup], the file,
// placeholder expansion, "pm_1" when "run_1" is set; in the AIR edition AirLoginUrl finally
// replaces LoginUrl. Every failure is swallowed: what was assigned before it stays.
//
// The operations take the profile and their inputs as parameters; the start-up code passes
// the process-wide ones. All run on the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/resources.h"
#include "startup/launcher_profile.h"

namespace gamelogin {

// Login window layout from [iesetup]; a missing or non-numeric value is 0 (not configured).
struct LoginLayout {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;
  int32_t verx = 0;
  int32_t very = 0;
  int32_t closex = 0;
  int32_t closey = 0;
  int32_t minx = 0;
  int32_t miny = 0;

  bool operator==(const LoginLayout&) const = default;
};

// The built-in configuration text as stored (for the log line of the login window); empty
// when the program carries none.
std::string BuiltInConfigText(const ResourceSource& resources);

// [setup] of the built-in text: "pm", "airpm", "adurl", "pmid"; non-empty values win.
void ApplyBuiltInSetup(LauncherProfile& profile, const ResourceSource& resources);

// The ten [iesetup] values of the built-in text; all 0 without the text.
LoginLayout ReadLayout(const ResourceSource& resources);

// Reads and rewrites the configuration file in `client_folder`, expands the placeholders
// of the URLs and applies the one-shot page. Changes LoginUrl, AirLoginUrl, AdUrl, Pmid.
void ApplyConfigFile(LauncherProfile& profile, const std::string& client_folder,
                     std::string_view mac_text);

// The AIR edition's second pass (the caller checks ClientKind 6): with the AIR client
// program in `program_folder`, the file's four [setup] values are read as stored and
// written back; then LoginUrl := AirLoginUrl, unless there is no AIR client program and
// LoginUrl is not empty.
void ApplyAirConfig(LauncherProfile& profile, const std::string& client_folder,
                    const std::string& program_folder);

// Every "{@mac}" replaced by `mac_text`, then every "{@pmid}" by `pmid`; letter case is
// ignored and inserted text is not searched again.
std::string ExpandPlaceholders(std::string_view url, std::string_view mac_text,
                               std::string_view pmid);

}  // namespace gamelogin
