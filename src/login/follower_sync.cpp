#include "login/follower_sync.h"

#include <algorithm>
#include <utility>

namespace gamelogin {
namespace {

// Asks kept for matching late answers; a drag may queue a few before the first comes back.
constexpr size_t kRememberedAsks = 16;

std::string Where(WindowPosition at) {
  return std::to_string(at.Left) + "," + std::to_string(at.Top);
}

}  // namespace

void FollowerSync::StartAfresh() {
  corrections_ = 0;
  stopped_ = false;
  ticks_waiting_ = 0;
}

bool FollowerSync::Aligned() const {
  return layer_ && follower_ && *layer_ == *follower_;
}

bool FollowerSync::SpendCorrection(FollowStep& step) {
  if (corrections_ >= kMaxFollowerCorrections) {
    stopped_ = true;
    step.LogLine = "follower: the window manager keeps the login window at " +
                   Where(follower_.value_or(WindowPosition{})) + " and the skin at " +
                   Where(layer_.value_or(WindowPosition{})) + "; stopped after " +
                   std::to_string(corrections_) + " corrections";
    return false;
  }
  ++corrections_;
  return true;
}

FollowStep FollowerSync::PullFollower(bool force, bool layer_visible, bool correction) {
  FollowStep step;
  if (stopped_ || !layer_) {
    return step;
  }
  // A login window not yet placed is moved only when forced; its first report tells where
  // it went.
  if (!follower_ && !force) {
    return step;
  }
  const std::optional<WindowPosition> target =
      FollowerTarget(layer_visible, *layer_, follower_.value_or(WindowPosition{}), force);
  if (!target) {
    return step;
  }
  if (correction && !SpendCorrection(step)) {
    return step;
  }
  step.MoveFollower = *target;
  // A move to where the window already is gets no answer from the display server.
  if (follower_ != *target) {
    if (follower_asks_.size() == kRememberedAsks) {
      follower_asks_.pop_front();
    }
    follower_asks_.push_back(*target);
    ticks_waiting_ = 0;
  }
  return step;
}

FollowStep FollowerSync::MoveLayerTo(WindowPosition at) {
  FollowStep step;
  if (stopped_ || !SpendCorrection(step)) {
    return step;
  }
  layer_ask_ = at;
  ticks_waiting_ = 0;
  step.MoveLayer = at;
  return step;
}

FollowStep FollowerSync::LayerReported(WindowPosition at, bool layer_visible) {
  if (dragging_) {
    layer_ = at;
    layer_ask_.reset();
    StartAfresh();
    return PullFollower(true, layer_visible, /*correction=*/false);
  }
  if (layer_ask_) {
    if (at == layer_) {
      // The old place again: a repeated report, or the window manager refusing the move.
      // The timer repeats the move if no answer comes.
      return {};
    }
    // The answer to this side's own correction, whether it was granted or not: not a move
    // of the player's, so no fresh start.
    const bool granted = at == *layer_ask_;
    layer_ask_.reset();
    layer_ = at;
    return PullFollower(true, layer_visible, /*correction=*/!granted);
  }
  if (layer_ == at) {
    return {};
  }
  StartAfresh();
  layer_ = at;
  return PullFollower(true, layer_visible, /*correction=*/false);
}

FollowStep FollowerSync::FollowerReported(WindowPosition at, bool layer_visible) {
  if (follower_ == at) {
    return {};
  }
  follower_ = at;
  const auto asked = std::find(follower_asks_.begin(), follower_asks_.end(), at);
  const bool answers_an_ask = asked != follower_asks_.end();
  const bool had_asks = !follower_asks_.empty();
  if (answers_an_ask) {
    follower_asks_.erase(follower_asks_.begin(), asked + 1);
  } else {
    follower_asks_.clear();
  }
  ticks_waiting_ = 0;
  if (!layer_visible || !layer_ || Aligned()) {
    follower_asks_.clear();
    return {};
  }
  if (answers_an_ask || stopped_ || layer_ask_ || dragging_) {
    // Later answers are on their way, this side waits for its own move, or the player is
    // still dragging.
    return {};
  }
  if (had_asks) {
    // Asked onto the layer, the login window went elsewhere: the window manager will not
    // have it there. The layer goes to it instead.
    return MoveLayerTo(at);
  }
  // Placed by something else (its own centring, the window manager): pulled back.
  return PullFollower(false, layer_visible, /*correction=*/true);
}

void FollowerSync::DragStarted() {
  dragging_ = true;
  layer_ask_.reset();
}

FollowStep FollowerSync::DragEnded(bool layer_visible) {
  dragging_ = false;
  StartAfresh();
  // A refused move is answered with the old place, which reads as no news: asks still open
  // now are not waited for. An answer that does come later is followed as usual.
  follower_asks_.clear();
  if (!layer_visible || !layer_ || !follower_ || Aligned()) {
    return {};
  }
  // The login window stands where the window manager keeps it; the skin joins it.
  return MoveLayerTo(*follower_);
}

FollowStep FollowerSync::Follow(bool force, bool layer_visible, WindowPosition layer_fallback) {
  if (!layer_) {
    layer_ = layer_fallback;
  }
  if (force) {
    StartAfresh();
  }
  return PullFollower(force, layer_visible, /*correction=*/false);
}

FollowStep FollowerSync::Tick(bool layer_visible) {
  if (dragging_ || !NeedsTimer(layer_visible)) {
    return {};
  }
  if (layer_ask_ || !follower_asks_.empty()) {
    if (++ticks_waiting_ < kFollowerAnswerTicks) {
      return {};
    }
    // No answer: the move was refused (the answer repeated the old place) or lost.
    if (const std::optional<WindowPosition> repeat = std::exchange(layer_ask_, std::nullopt)) {
      follower_asks_.clear();
      return MoveLayerTo(*repeat);
    }
    if (std::exchange(follower_asks_, {}).size() > 0 && follower_ && !Aligned()) {
      // The login window stayed where it was: the layer goes to it instead.
      return MoveLayerTo(*follower_);
    }
  }
  return PullFollower(false, layer_visible, /*correction=*/true);
}

bool FollowerSync::NeedsTimer(bool layer_visible) const {
  return layer_visible && (dragging_ || (!stopped_ && layer_ && follower_ && !Aligned()));
}

}  // namespace gamelogin
