#include "startup/startup_sequence.h"

#include "startup/param_helpers.h"
#include "startup/update_mode.h"
#include "util/path.h"
#include "util/text.h"

namespace gamelogin {

StartFlags ReadStartFlags(std::string_view firstArgument) {
  StartFlags flags;
  if (GetUrlParam(firstArgument, "noupdate") == "1") {
    flags.AutoUpdate = false;
  }
  if (GetUrlParam(firstArgument, "startani") == "1") {
    flags.StartAni = true;
  }
  if (GetUrlParam(firstArgument, "autorun") == "1") {
    flags.AutoRun = true;
  }
  return flags;
}

bool IsDevelopmentBuildName(std::string_view programFileName) {
  const std::string fileName = LinuxProgramName(programFileName);
  const bool upxBuild =
      fileName.find("_upx_") != std::string::npos && fileName.find("login_20") != std::string::npos;
  return upxBuild || fileName == "gamelogin" || fileName == "pyklogin_upx";
}

std::string DevelopmentBuildQuestion(const LauncherProfile& profile) {
  return FormatS("%s(%s:%s)调试版：是否关闭自动更新??",
                 {profile.AgentId, profile.GameTitle, profile.LoginUrl});
}

std::string UpdateTempFilePath(std::string_view tempFolder, int64_t processId,
                               std::string_view clientId) {
  std::string path(tempFolder);
  path += "aa_";
  path += std::to_string(processId);
  path += '.';
  path += clientId;
  path += ".quorix.tmp";
  return path;
}

std::string VersionUrlBase(const LauncherProfile& profile) {
  return profile.VersionPageUrl + "?cldver=";
}

std::string VersionUrlWithTail(std::string_view base, uint32_t ticks, int32_t random) {
  return std::string(base) + std::to_string(ticks) + "_" + std::to_string(random);
}

namespace {

bool WidgetStart(const StartFlags& flags, const LauncherProfile& profile) {
  return flags.StartAni && profile.DesktopWidget;
}

}  // namespace

StartMode ChooseStartMode(const StartFlags& flags, const LauncherProfile& profile,
                          bool widgetWindowExists) {
  if (WidgetStart(flags, profile)) {
    return widgetWindowExists ? StartMode::WidgetAlreadyRuns : StartMode::WidgetOnly;
  }
  return StartMode::Normal;
}

bool StartShowsWindows(const StartFlags& flags, const LauncherProfile& profile) {
  return UpdateModeRunsLauncher(profile.UpdateMode) && !WidgetStart(flags, profile);
}

bool ShouldStartDesktopWidget(const LauncherProfile& profile, bool widgetWindowExists) {
  return profile.DesktopWidget && !widgetWindowExists;
}

bool RegistersHotKey(const LauncherProfile& profile) {
  return profile.ClientKind != kAirEditionClientKind;
}

}  // namespace gamelogin
