/*
 * Turns a pop-up address of the game page into a ClientCommandActions record for the caller to
 * carry out. An address without the marker yields just a log line, with Cancel false and the
 * session untouched. For a command, the session's FixedSizeMode and ZoneId change here at once,
 * while window moves, titles and the helper's start are only described in the result.
 */
#include "game/client_command.h"

#include <algorithm>

#include "log/logged_address.h"
#include "session/zone_title.h"
#include "startup/param_helpers.h"
#include "util/ini_file.h"
#include "util/text.h"

namespace gamelogin {
namespace {

// Smaller sizes are no game layout: the command then only ends the fixed size.
constexpr int32_t kMinFixedWidth = 320;
constexpr int32_t kMinFixedHeight = 240;

// Text that does not parse counts as 0, which is below the least size, so a malformed size ends
// the fixed size instead of failing.
int32_t NumberOrZero(const std::string& text) {
  return ParseIniInteger(text).value_or(0);
}

void ApplyScreen(const std::string& screen_param, const ScreenMetrics& screen,
                 const Rect& window_bounds, GameSession& session, ClientCommandActions& actions) {
  // Without a size the mode and the window stay as they are, so a command can change just the
  // titles.
  if (screen_param.empty()) {
    return;
  }
  if (screen_param == "0*0") {
    session.FixedSizeMode = false;
    actions.Screen = ScreenChange::LeaveFixedSize;
    return;
  }
  if (screen_param == "full") {
    session.FixedSizeMode = false;
    actions.Screen = ScreenChange::Maximize;
    return;
  }
  std::string width_text;
  std::string height_text;
  SplitPair(screen_param, '*', width_text, height_text);
  const int32_t width = NumberOrZero(width_text);
  const int32_t height = NumberOrZero(height_text);
  // Both sides must exceed the minimum: "320*600" ends the fixed size too.
  if (width <= kMinFixedWidth || height <= kMinFixedHeight) {
    session.FixedSizeMode = false;
    actions.Screen = ScreenChange::LeaveFixedSize;
    return;
  }
  session.FixedSizeMode = true;
  actions.Screen = ScreenChange::FixedSize;
  // Cut to the work area, but a work area smaller than the least game layout leaves the
  // window at that least size rather than at one no game page fits.
  const Rect& work_area = screen.WorkArea;
  // The top left corner stays. With a work area of 1024 by 768, "1200*700" gives 1024 by 700.
  actions.FixedBounds = Rect{window_bounds.Left, window_bounds.Top,
                             std::max(kMinFixedWidth, std::min(width, work_area.Width)),
                             std::max(kMinFixedHeight, std::min(height, work_area.Height))};
}

}  // namespace

ClientCommandActions OnGamePopupRequested(std::string_view url, const LauncherProfile& profile,
                                          const LauncherTexts& texts, const ScreenMetrics& screen,
                                          const Rect& window_bounds, const ResourceHelper& helper,
                                          GameSession& session) {
  ClientCommandActions actions;
  actions.LogLines.push_back("game NewWindow:" + LoggedAddress(url));
  if (!Contains(url, kClientCommandMarker)) {
    return actions;
  }
  actions.Cancel = true;
  ApplyScreen(GetUrlParam(url, "screen"), screen, window_bounds, session, actions);
  session.ZoneId = GetUrlParam(url, "server");
  const std::string player_name = GetUrlParam(url, "playername");
  actions.AppTitle = profile.LauncherTitle + ":" + player_name;
  // With no zone there is no title to look up, so GameTitle stays unset.
  if (!session.ZoneId.empty()) {
    actions.GameTitle = ZoneTitle(profile, texts, session.ZoneId) + ":" + player_name;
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
