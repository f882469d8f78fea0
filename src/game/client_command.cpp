#include "game/client_command.h"

#include <algorithm>

#include "game/zone_title.h"
#include "startup/param_helpers.h"
#include "util/ini_file.h"
#include "util/text.h"

namespace gamelogin {
namespace {

// Smaller sizes are no game layout: the command then only ends the fixed size.
constexpr int32_t kMinFixedWidth = 320;
constexpr int32_t kMinFixedHeight = 240;

int32_t NumberOrZero(const std::string& text) {
  return ParseIniInteger(text).value_or(0);
}

void ApplyScreen(const std::string& screenParam, const ScreenMetrics& screen,
                 const Rect& windowBounds, GameSession& session, ClientCommandActions& actions) {
  if (screenParam.empty()) {
    return;
  }
  if (screenParam == "0*0") {
    session.FixedSizeMode = false;
    actions.Screen = ScreenChange::LeaveFixedSize;
    return;
  }
  if (screenParam == "full") {
    session.FixedSizeMode = false;
    actions.Screen = ScreenChange::Maximize;
    return;
  }
  std::string widthText;
  std::string heightText;
  SplitPair(screenParam, '*', widthText, heightText);
  const int32_t width = NumberOrZero(widthText);
  const int32_t height = NumberOrZero(heightText);
  if (width <= kMinFixedWidth || height <= kMinFixedHeight) {
    session.FixedSizeMode = false;
    actions.Screen = ScreenChange::LeaveFixedSize;
    return;
  }
  session.FixedSizeMode = true;
  actions.Screen = ScreenChange::FixedSize;
  const Rect& workArea = screen.WorkArea;
  actions.FixedBounds = Rect{windowBounds.Left, windowBounds.Top, std::min(width, workArea.Width),
                             std::min(height, workArea.Height)};
}

}  // namespace

ClientCommandActions OnGameNewWindow(std::string_view url, const LauncherProfile& profile,
                                     const LauncherTexts& texts, const ScreenMetrics& screen,
                                     const Rect& windowBounds, const ResourceHelper& helper,
                                     GameSession& session) {
  ClientCommandActions actions;
  actions.LogLines.push_back("game NewWindow:" + std::string(url));
  if (!Contains(url, kClientCommandMarker)) {
    return actions;
  }
  actions.Cancel = true;
  ApplyScreen(GetUrlParam(url, "screen"), screen, windowBounds, session, actions);
  session.ZoneId = GetUrlParam(url, "server");
  const std::string playerName = GetUrlParam(url, "playername");
  actions.AppTitle = profile.LauncherTitle + ":" + playerName;
  if (!session.ZoneId.empty()) {
    actions.GameTitle = ZoneTitle(profile, texts, session.ZoneId) + ":" + playerName;
  }
  if (GetUrlParam(url, "restart") == "1") {
    ProgramLaunch launch;
    launch.Argv = {helper.ClientFolder + helper.HelperExe};
    launch.WorkingFolder = helper.ClientFolder;
    launch.Hidden = true;
    actions.RestartHelper = std::move(launch);
  }
  return actions;
}

}  // namespace gamelogin
