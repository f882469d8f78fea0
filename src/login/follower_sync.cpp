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
  ticksWaiting_ = 0;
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

FollowStep FollowerSync::PullFollower(bool force, bool layerVisible, bool correction) {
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
      FollowerTarget(layerVisible, *layer_, follower_.value_or(WindowPosition{}), force);
  if (!target) {
    return step;
  }
  if (correction && !SpendCorrection(step)) {
    return step;
  }
  step.MoveFollower = *target;
  // A move to where the window already is gets no answer from the display server.
  if (follower_ != *target) {
    if (followerAsks_.size() == kRememberedAsks) {
      followerAsks_.pop_front();
    }
    followerAsks_.push_back(*target);
    ticksWaiting_ = 0;
  }
  return step;
}

FollowStep FollowerSync::MoveLayerTo(WindowPosition at) {
  FollowStep step;
  if (stopped_ || !SpendCorrection(step)) {
    return step;
  }
  layerAsk_ = at;
  ticksWaiting_ = 0;
  step.MoveLayer = at;
  return step;
}

FollowStep FollowerSync::LayerReported(WindowPosition at, bool layerVisible) {
  if (dragging_) {
    layer_ = at;
    layerAsk_.reset();
    StartAfresh();
    return PullFollower(true, layerVisible, /*correction=*/false);
  }
  if (layerAsk_) {
    if (at == layer_) {
      // The old place again: a repeated report, or the window manager refusing the move.
      // The timer repeats the move if no answer comes.
      return {};
    }
    // The answer to this side's own correction, whether it was granted or not: not a move
    // of the player's, so no fresh start.
    const bool granted = at == *layerAsk_;
    layerAsk_.reset();
    layer_ = at;
    return PullFollower(true, layerVisible, /*correction=*/!granted);
  }
  if (layer_ == at) {
    return {};
  }
  StartAfresh();
  layer_ = at;
  return PullFollower(true, layerVisible, /*correction=*/false);
}

FollowStep FollowerSync::FollowerReported(WindowPosition at, bool layerVisible) {
  if (follower_ == at) {
    return {};
  }
  follower_ = at;
  const auto asked = std::find(followerAsks_.begin(), followerAsks_.end(), at);
  const bool answersAnAsk = asked != followerAsks_.end();
  const bool hadAsks = !followerAsks_.empty();
  if (answersAnAsk) {
    followerAsks_.erase(followerAsks_.begin(), asked + 1);
  } else {
    followerAsks_.clear();
  }
  ticksWaiting_ = 0;
  if (!layerVisible || !layer_ || Aligned()) {
    followerAsks_.clear();
    return {};
  }
  if (answersAnAsk || stopped_ || layerAsk_ || dragging_) {
    // Later answers are on their way, this side waits for its own move, or the player is
    // still dragging.
    return {};
  }
  if (hadAsks) {
    // Asked onto the layer, the login window went elsewhere: the window manager will not
    // have it there. The layer goes to it instead.
    return MoveLayerTo(at);
  }
  // Placed by something else (its own centring, the window manager): pulled back.
  return PullFollower(false, layerVisible, /*correction=*/true);
}

void FollowerSync::DragStarted() {
  dragging_ = true;
  layerAsk_.reset();
}

FollowStep FollowerSync::DragEnded(bool layerVisible) {
  dragging_ = false;
  StartAfresh();
  // A refused move is answered with the old place, which reads as no news: asks still open
  // now are not waited for. An answer that does come later is followed as usual.
  followerAsks_.clear();
  if (!layerVisible || !layer_ || !follower_ || Aligned()) {
    return {};
  }
  // The login window stands where the window manager keeps it; the skin joins it.
  return MoveLayerTo(*follower_);
}

FollowStep FollowerSync::Follow(bool force, bool layerVisible, WindowPosition layerFallback) {
  if (!layer_) {
    layer_ = layerFallback;
  }
  if (force) {
    StartAfresh();
  }
  return PullFollower(force, layerVisible, /*correction=*/false);
}

FollowStep FollowerSync::Tick(bool layerVisible) {
  if (dragging_ || !NeedsTimer(layerVisible)) {
    return {};
  }
  if (layerAsk_ || !followerAsks_.empty()) {
    if (++ticksWaiting_ < kFollowerAnswerTicks) {
      return {};
    }
    // No answer: the move was refused (the answer repeated the old place) or lost.
    if (const std::optional<WindowPosition> repeat = std::exchange(layerAsk_, std::nullopt)) {
      followerAsks_.clear();
      return MoveLayerTo(*repeat);
    }
    if (std::exchange(followerAsks_, {}).size() > 0 && follower_ && !Aligned()) {
      // The login window stayed where it was: the layer goes to it instead.
      return MoveLayerTo(*follower_);
    }
  }
  return PullFollower(false, layerVisible, /*correction=*/true);
}

bool FollowerSync::NeedsTimer(bool layerVisible) const {
  return layerVisible && (dragging_ || (!stopped_ && layer_ && follower_ && !Aligned()));
}

}  // namespace gamelogin
