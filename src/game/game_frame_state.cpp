/*
 * Keeps the window's bounds and mode while the display answers later. Requests set the expected
 * bounds at once; Reported then replaces them with the real ones, and ShouldSave judges that
 * latest report.
 */
#include "game/game_frame_state.h"

#include "game/game_placement_store.h"

namespace gamelogin {

void GameFrameState::MovedNormal(const Rect& bounds, bool firstShow) {
  bounds_ = bounds;
  maximized_ = false;
  if (firstShow) {
    firstPlacement_ = bounds;
  }
}

std::optional<Rect> GameFrameState::Maximize(const ScreenMetrics& screen) {
  if (maximized_) {
    return std::nullopt;
  }
  // Saved before bounds_ is overwritten; Restore has no other source.
  normalBounds_ = bounds_;
  maximized_ = true;
  bounds_ = MaximizedGameBounds(screen);
  return bounds_;
}

std::optional<Rect> GameFrameState::Restore() {
  if (!maximized_) {
    return std::nullopt;
  }
  maximized_ = false;
  bounds_ = normalBounds_;
  return bounds_;
}

bool GameFrameState::Reported(const Rect& bounds) {
  bounds_ = bounds;
  // Only the first report can match, since the placement is cleared right after. Later reports,
  // even with equal bounds, can be stored.
  reportedFirstPlacement_ = firstPlacement_ && *firstPlacement_ == bounds;
  firstPlacement_.reset();
  const bool resized = bounds.Width != reportedWidth_ || bounds.Height != reportedHeight_;
  reportedWidth_ = bounds.Width;
  reportedHeight_ = bounds.Height;
  return resized;
}

bool GameFrameState::ShouldSave(bool gamePlaced) const {
  return !reportedFirstPlacement_ && ShouldSaveGamePlacement(gamePlaced, StateNormal());
}

}  // namespace gamelogin
