// The game window's placement remembered in the state file: section "param", integer keys
// "gx", "gy", "gw", "gh" in screen pixels.
#pragma once

#include <string>

#include "game/game_window_geometry.h"
#include "util/rect.h"
#include "util/result.h"

namespace gamelogin {

// The bounds PlaceWindow(useSaved) moves the window to. With `useSaved` the state file's
// keys are read, each with its default; a missing file or key gives the default placement.
Rect PlaceWindow(bool useSaved, const ScreenMetrics& screen, const std::string& paramFile);

// The four keys as bounds, each missing or unreadable key (or file) giving its value of
// `defaults`.
Rect ReadGamePlacement(const std::string& paramFile, const Rect& defaults);

// The resize handler stores the bounds only after the first show and while the window is
// neither maximised nor minimised.
bool ShouldSaveGamePlacement(bool gamePlaced, bool normalState);

// Writes the four keys; fails when the state file cannot be written.
Result<void> SaveGamePlacement(const std::string& paramFile, const Rect& bounds);

}  // namespace gamelogin
