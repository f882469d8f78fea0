// The game window's placement remembered in the state file: section "param", integer keys
// "gx", "gy", "gw", "gh" in screen pixels.
#pragma once

#include <optional>
#include <string>

#include "game/game_window_geometry.h"
#include "util/monitors.h"
#include "util/rect.h"
#include "util/result.h"

namespace gamelogin {

// The bounds PlaceWindow(use_saved) moves the window to. The defaults belong to the monitor
// the window is on (`current`; the primary one before the first placement). With `use_saved`
// the state file's keys are read, each with its default; a missing file or key gives the
// default placement, and so do saved bounds on no monitor (one that is no longer attached).
// Saved bounds are judged on the monitor that holds most of them.
Rect PlaceWindow(bool use_saved, const MonitorSet& monitors, const std::optional<Rect>& current,
                 const std::string& param_file);

// The four keys as bounds, each missing or unreadable key (or file) giving its value of
// `defaults`.
Rect ReadGamePlacement(const std::string& param_file, const Rect& defaults);

// The resize handler stores the bounds only after the first show and while the window is
// neither maximised nor minimised.
bool ShouldSaveGamePlacement(bool game_placed, bool normal_state);

// Writes the four keys; fails when the state file cannot be written.
Result<void> SaveGamePlacement(const std::string& param_file, const Rect& bounds);

}  // namespace gamelogin
