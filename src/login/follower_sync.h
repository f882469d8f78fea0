// Keeps the login window on the background layer's top-left corner while window managers
// have a say in where windows go. The layer pulls the login window along on every move, as
// ever; but a window manager may put the login window somewhere else than asked (KWin keeps
// windows on screen, panels push them aside). Then the layer goes to where the login window
// really is, the same way, so the two end together; and the corrections stop after a few
// attempts, so that two windows the window manager keeps apart are never fought over.
//
// Positions are learnt from the windows' configure events only: a move that the display
// server has not answered yet is remembered as asked, and an answer that matches an earlier
// ask is that ask arriving late (a drag moves the layer faster than the answers come). A
// report of the place already known is no news (window managers repeat each configure).
// While the player drags the layer, the login window follows and nothing is corrected: the
// window manager owns the layer's place until the button is released.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "login/background_layer.h"

namespace gamelogin {

// Corrections after the layer last moved on its own (a drag, a show): each is a move of
// either window that was not simply the login window following a fresh move of the layer.
inline constexpr int kMaxFollowerCorrections = 4;
// Timer ticks to wait for the answer to a move before it counts as lost.
inline constexpr int kFollowerAnswerTicks = 10;

// What the layer does next: move the login window, move itself, or write a log line.
struct FollowStep {
  std::optional<WindowPosition> MoveFollower;
  std::optional<WindowPosition> MoveLayer;
  std::optional<std::string> LogLine;

  friend bool operator==(const FollowStep&, const FollowStep&) = default;
};

class FollowerSync {
 public:
  // The layer reports where it is (a move, a resize, a show).
  FollowStep LayerReported(WindowPosition at, bool layer_visible);
  // The login window reports where it is.
  FollowStep FollowerReported(WindowPosition at, bool layer_visible);
  // FollowBackground(force) without a report: the layer's show and resize (forced, and a
  // fresh start for the corrections). `layer_fallback` is where the layer is when it has not
  // reported yet.
  FollowStep Follow(bool force, bool layer_visible, WindowPosition layer_fallback);
  // The player started dragging the layer, or let go of it. A drag ends with a fresh start
  // of the corrections, and with the layer going to the login window when the window manager
  // kept that elsewhere.
  void DragStarted();
  FollowStep DragEnded(bool layer_visible);
  bool Dragging() const { return dragging_; }
  // The 10 ms timer: pulls a login window that is elsewhere, and repeats a move whose answer
  // never came; every such move counts as a correction.
  FollowStep Tick(bool layer_visible);
  // Whether the timer has anything left to do: the two are apart and the corrections have
  // not stopped.
  bool NeedsTimer(bool layer_visible) const;

 private:
  void StartAfresh();
  // Moves the login window onto the layer; a correction when `correction`.
  FollowStep PullFollower(bool force, bool layer_visible, bool correction);
  FollowStep MoveLayerTo(WindowPosition at);
  // Spends one correction; false (and the log line in `step`) when none is left.
  bool SpendCorrection(FollowStep& step);
  bool Aligned() const;

  std::optional<WindowPosition> layer_;
  std::optional<WindowPosition> follower_;
  // Moves of the login window not answered yet, oldest first.
  std::deque<WindowPosition> follower_asks_;
  // A move of the layer not answered yet.
  std::optional<WindowPosition> layer_ask_;
  int ticks_waiting_ = 0;
  int corrections_ = 0;
  bool stopped_ = false;
  bool dragging_ = false;
};

}  // namespace gamelogin
