/*
 * Tracks the bounds last asked for or reported and decides what each change means. Maximize sets
 * the normal bounds aside and Restore brings them back; ShouldSave judges by what the latest
 * Reported call left behind, so it belongs after it.
 */
#include "game/game_frame_state.h"

#include "game/game_placement_store.h"

namespace gamelogin {

void GameFrameState::MovedNormal(const Rect& bounds, bool first_show) {
  bounds_ = bounds;
  maximized_ = false;
  if (first_show) {
    first_placement_ = bounds;
  }
}

std::optional<Rect> GameFrameState::Maximize(const ScreenMetrics& screen) {
  if (maximized_) {
    return std::nullopt;
  }
  normal_bounds_ = bounds_;
  maximized_ = true;
  bounds_ = MaximizedGameBounds(screen);
  return bounds_;
}

std::optional<Rect> GameFrameState::Restore() {
  if (!maximized_) {
    return std::nullopt;
  }
  maximized_ = false;
  bounds_ = normal_bounds_;
  return bounds_;
}

bool GameFrameState::Reported(const Rect& bounds) {
  bounds_ = bounds;
  reported_first_placement_ = first_placement_ && *first_placement_ == bounds;
  // Dropped after one report, matching or not, so a later report of the same bounds can be stored.
  first_placement_.reset();
  const bool resized = bounds.Width != reported_width_ || bounds.Height != reported_height_;
  reported_width_ = bounds.Width;
  reported_height_ = bounds.Height;
  return resized;
}

bool GameFrameState::ShouldSave(bool game_placed) const {
  return !reported_first_placement_ && ShouldSaveGamePlacement(game_placed, StateNormal());
}

}  // namespace gamelogin
