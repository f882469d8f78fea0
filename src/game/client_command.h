// Client commands: the game page asks for a pop-up whose address contains
// "client_command.html?", and the launcher, instead of opening a window, resizes or retitles
// the game window or restarts its resource helper as the address's parameters say.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_window_geometry.h"
#include "session/game_session.h"
#include "startup/launcher_profile.h"
#include "util/program_launch.h"
#include "util/rect.h"

namespace gamelogin {

inline constexpr std::string_view kClientCommandMarker = "client_command.html?";

enum class ScreenChange {
  None,
  // Only FixedSizeMode ends (already cleared in the session).
  LeaveFixedSize,
  // Maximise from the saved placement (restore goes back to it) without storing the
  // maximised bounds, show the restore button, lay out.
  Maximize,
  // Window state normal, move to FixedBounds, show the maximise button, show the window,
  // lay out.
  FixedSize,
};

struct ClientCommandActions {
  // The pop-up was a client command: no window opens.
  bool Cancel = false;
  ScreenChange Screen = ScreenChange::None;
  Rect FixedBounds;
  // The tray icon's hint and the application title.
  std::optional<std::string> AppTitle;
  // New caption and title label of the game window.
  std::optional<std::string> GameTitle;
  // Start the resource helper again.
  std::optional<ProgramLaunch> RestartHelper;
  std::vector<std::string> LogLines;
};

// Helper program that an installed client keeps beside the launcher. It keeps its Windows
// name, without the ".exe" that program files on this platform do not carry.
inline constexpr std::string_view kHelperProgram = "reshelper";

struct ResourceHelper {
  // The client data folder, with a trailing "/".
  std::string ClientFolder;
  std::string HelperExe;
};

// A pop-up request of the game page. `window_bounds` are the game window's current bounds.
ClientCommandActions OnGamePopupRequested(std::string_view url, const LauncherProfile& profile,
                                          const LauncherTexts& texts, const ScreenMetrics& screen,
                                          const Rect& window_bounds, const ResourceHelper& helper,
                                          GameSession& session);

}  // namespace gamelogin
