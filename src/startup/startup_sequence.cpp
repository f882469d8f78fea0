#include "startup/startup_sequence.h"

#include "startup/param_helpers.h"
#include "startup/update_mode.h"
#include "util/path.h"
#include "util/text.h"

namespace gamelogin {

StartFlags ReadStartFlags(std::string_view first_argument) {
  StartFlags flags;
  if (GetUrlParam(first_argument, "noupdate") == "1") {
    flags.AutoUpdate = false;
  }
  if (GetUrlParam(first_argument, "startani") == "1") {
    flags.StartAni = true;
  }
  if (GetUrlParam(first_argument, "autorun") == "1") {
    flags.AutoRun = true;
  }
  return flags;
}

bool IsDevelopmentBuildName(std::string_view program_file_name) {
  const std::string file_name = LinuxProgramName(program_file_name);
  const bool upx_build = file_name.find("_upx_") != std::string::npos &&
                         file_name.find("login_20") != std::string::npos;
  return upx_build || file_name == "gamelogin" || file_name == "pyklogin_upx";
}

std::string DevelopmentBuildQuestion(const LauncherProfile& profile) {
  return FormatS("%s(%s:%s)调试版：是否关闭自动更新??",
                 {profile.AgentId, profile.GameTitle, profile.LoginUrl});
}

std::string UpdateTempFilePath(std::string_view temp_folder, int64_t process_id,
                               std::string_view client_id) {
  std::string path(temp_folder);
  path += "aa_";
  path += std::to_string(process_id);
  path += '.';
  path += client_id;
  path += ".quorix.tmp";
  return path;
}

std::string VersionUrlBase(const LauncherProfile& profile) {
  return profile.VersionPageUrl + "?cldver=";
}

std::string VersionUrlWithTail(std::string_view base, uint32_t ticks, int32_t random) {
  // Ticks 5000 and random 17 append "5000_17"; a negative random number keeps its minus sign.
  return std::string(base) + std::to_string(ticks) + "_" + std::to_string(random);
}

// Both are needed: "startani=1" with a profile that has no widget falls through to the normal
// start.
bool WidgetStart(const StartFlags& flags, const LauncherProfile& profile) {
  return flags.StartAni && profile.DesktopWidget;
}

StartMode ChooseStartMode(const StartFlags& flags, const LauncherProfile& profile,
                          bool widget_window_exists) {
  if (WidgetStart(flags, profile)) {
    return widget_window_exists ? StartMode::WidgetAlreadyRuns : StartMode::WidgetOnly;
  }
  return StartMode::Normal;
}

bool StartShowsWindows(const StartFlags& flags, const LauncherProfile& profile) {
  return UpdateModeRunsLauncher(profile.UpdateMode) && !WidgetStart(flags, profile);
}

bool ShouldStartDesktopWidget(const LauncherProfile& profile, bool widget_window_exists) {
  return profile.DesktopWidget && !widget_window_exists;
}

bool RegistersHotKey(const LauncherProfile& profile) {
  return profile.ClientKind != kAirEditionClientKind;
}

}  // namespace gamelogin
