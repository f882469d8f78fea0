// The game window's frame state: normal or maximised, the bounds to go back to, and which
// bounds the display reports are stored as the window's placement.
//
// The window maximises and restores itself (to the screen's width and the work area's
// height) instead of asking a window manager, so that it behaves the same with and without
// one. The display answers moves and resizes later, in configure events; this state decides
// what such an answer means.
#pragma once

#include <optional>

#include "game/game_window_geometry.h"
#include "util/rect.h"

namespace gamelogin {

class GameFrameState {
 public:
  // The window was moved to `bounds` in the normal state (PlaceWindow, a fixed size).
  // `first_show`: the first show's placement, which came from the state file or the
  // defaults and is not stored again when the display reports it.
  void MovedNormal(const Rect& bounds, bool first_show = false);

  // Maximise: the bounds to move to, or nullopt when already maximised.
  std::optional<Rect> Maximize(const ScreenMetrics& screen);
  // Restore: the bounds the window had before maximising, or nullopt when not maximised.
  std::optional<Rect> Restore();

  // The window manager iconified, maximised or made the window full-screen on its own.
  void SetIconified(bool iconified) { iconified_ = iconified; }
  void SetExternallyMaximized(bool maximized) { externally_maximized_ = maximized; }
  bool Iconified() const { return iconified_; }
  bool ExternallyMaximized() const { return externally_maximized_; }

  // The display reports the window at `bounds`. Returns true when the size changed, so
  // the layout is to run again (moves alone do not resize).
  bool Reported(const Rect& bounds);
  // After a size change: store the bounds as the placement? Only once the window has
  // been placed (`game_placed`), only in the normal state, never for the first show's own
  // placement.
  bool ShouldSave(bool game_placed) const;

  // The bounds a client command's new size starts from: while maximised, the window first
  // goes back to its normal state, so its normal bounds count.
  Rect NormalBounds() const { return maximized_ ? normal_bounds_ : bounds_; }
  const Rect& Bounds() const { return bounds_; }
  bool Maximized() const { return maximized_; }
  // Maximised by the window itself or by a window manager: the title strip offers restore,
  // and the frame neither resizes by its edges nor drags.
  bool ShownMaximized() const { return maximized_ || externally_maximized_; }
  bool StateNormal() const { return !maximized_ && !iconified_ && !externally_maximized_; }

 private:
  // Bounds last asked for or reported.
  Rect bounds_;
  Rect normal_bounds_;
  // Size last reported by the display; 0 × 0 before the first report.
  int32_t reported_width_ = 0;
  int32_t reported_height_ = 0;
  // The first show's placement until the display's first report.
  std::optional<Rect> first_placement_;
  // The last report was that placement.
  bool reported_first_placement_ = false;
  bool maximized_ = false;
  bool iconified_ = false;
  bool externally_maximized_ = false;
};

}  // namespace gamelogin
