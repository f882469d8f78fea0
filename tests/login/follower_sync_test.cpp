#include "login/follower_sync.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace gamelogin {
namespace {

constexpr bool kVisible = true;

FollowStep Follower(WindowPosition at) {
  return FollowStep{at, std::nullopt, std::nullopt};
}
FollowStep Layer(WindowPosition at) {
  return FollowStep{std::nullopt, at, std::nullopt};
}

TEST(FollowerSync, PullsTheLoginWindowAlongAndRestsOnceBothAgree) {
  FollowerSync sync;
  EXPECT_EQ(sync.LayerReported({100, 50}, kVisible), Follower({100, 50}));
  EXPECT_EQ(sync.FollowerReported({100, 50}, kVisible), FollowStep{});
  EXPECT_FALSE(sync.NeedsTimer(kVisible));
  EXPECT_EQ(sync.Tick(kVisible), FollowStep{});
}

TEST(FollowerSync, AHiddenLayerPullsNothing) {
  FollowerSync sync;
  EXPECT_EQ(sync.LayerReported({100, 50}, !kVisible), FollowStep{});
  EXPECT_EQ(sync.FollowerReported({7, 7}, !kVisible), FollowStep{});
  EXPECT_FALSE(sync.NeedsTimer(!kVisible));
}

TEST(FollowerSync, LateAndRepeatedAnswersAreNoRefusal) {
  FollowerSync sync;
  for (int left : {10, 20, 30}) {
    EXPECT_EQ(sync.LayerReported({left, 5}, kVisible), Follower({left, 5}));
    // Window managers send each configure twice (the real one and their own).
    EXPECT_EQ(sync.LayerReported({left, 5}, kVisible), FollowStep{});
  }
  for (int left : {10, 20, 30}) {
    EXPECT_EQ(sync.FollowerReported({left, 5}, kVisible), FollowStep{});
    EXPECT_EQ(sync.FollowerReported({left, 5}, kVisible), FollowStep{});
  }
  EXPECT_FALSE(sync.NeedsTimer(kVisible));
}

TEST(FollowerSync, NothingIsCorrectedWhileThePlayerDrags) {
  FollowerSync sync;
  sync.LayerReported({100, 100}, kVisible);
  sync.FollowerReported({100, 100}, kVisible);
  sync.DragStarted();
  EXPECT_TRUE(sync.NeedsTimer(kVisible));
  // Dragged past the left edge; the window manager keeps the login window on screen.
  for (int left : {50, 0, -50, -100}) {
    EXPECT_EQ(sync.LayerReported({left, 100}, kVisible), Follower({left, 100}));
    EXPECT_EQ(sync.FollowerReported({std::max(left, 0), 100}, kVisible), FollowStep{});
    EXPECT_EQ(sync.Tick(kVisible), FollowStep{});
  }
  // Let go: the skin goes where the login window is kept.
  EXPECT_EQ(sync.DragEnded(kVisible), Layer({0, 100}));
  EXPECT_EQ(sync.LayerReported({0, 100}, kVisible), Follower({0, 100}));
  EXPECT_FALSE(sync.NeedsTimer(kVisible));
}

TEST(FollowerSync, ADragThatEndsTogetherNeedsNothing) {
  FollowerSync sync;
  sync.DragStarted();
  sync.LayerReported({300, 40}, kVisible);
  sync.FollowerReported({300, 40}, kVisible);
  EXPECT_EQ(sync.DragEnded(kVisible), FollowStep{});
  EXPECT_FALSE(sync.NeedsTimer(kVisible));
}

TEST(FollowerSync, TheSkinGoesWhereTheWindowManagerKeepsTheLoginWindow) {
  FollowerSync sync;
  // Dragged partly off screen; the window manager keeps the login window on it.
  EXPECT_EQ(sync.LayerReported({-40, 100}, kVisible), Follower({-40, 100}));
  EXPECT_EQ(sync.FollowerReported({0, 100}, kVisible), Layer({0, 100}));
  // The layer's move is granted: the login window is already there.
  EXPECT_EQ(sync.LayerReported({0, 100}, kVisible), Follower({0, 100}));
  EXPECT_FALSE(sync.NeedsTimer(kVisible));
}

TEST(FollowerSync, StopsAfterABoundedNumberOfCorrectionsAndStartsAfreshOnTheNextDrag) {
  FollowerSync sync;
  int moves = 0;
  int log_lines = 0;
  auto count = [&](const FollowStep& step) {
    moves += step.MoveFollower.has_value() + step.MoveLayer.has_value();
    log_lines += step.LogLine.has_value();
  };
  count(sync.LayerReported({-40, 100}, kVisible));
  // A window manager that refuses both windows the other's place, for as long as asked.
  for (int round = 0; round < 20; ++round) {
    count(sync.FollowerReported({0, 100}, kVisible));
    count(sync.LayerReported({-40, 100}, kVisible));
    for (int tick = 0; tick < 2 * kFollowerAnswerTicks; ++tick) {
      count(sync.Tick(kVisible));
    }
  }
  EXPECT_EQ(moves, 1 + kMaxFollowerCorrections);
  EXPECT_EQ(log_lines, 1);
  EXPECT_FALSE(sync.NeedsTimer(kVisible));

  // The player drags again: following resumes.
  const FollowStep step = sync.LayerReported({300, 200}, kVisible);
  EXPECT_EQ(step, Follower({300, 200}));
}

TEST(FollowerSync, TheStopIsLoggedWithBothPlaces) {
  FollowerSync sync;
  sync.LayerReported({-40, 100}, kVisible);
  sync.FollowerReported({0, 100}, kVisible);
  std::optional<std::string> line;
  for (int tick = 0; tick < 100 * kFollowerAnswerTicks && !line; ++tick) {
    line = sync.Tick(kVisible).LogLine;
  }
  ASSERT_TRUE(line);
  EXPECT_EQ(*line,
            "follower: the window manager keeps the login window at 0,100 and the skin at "
            "-40,100; stopped after 4 corrections");
}

TEST(FollowerSync, ALoginWindowPlacedByOthersIsPulledBack) {
  FollowerSync sync;
  sync.LayerReported({200, 10}, kVisible);
  sync.FollowerReported({200, 10}, kVisible);
  // Its own centring, a pixel away, or the window manager's placement.
  EXPECT_EQ(sync.FollowerReported({201, 10}, kVisible), Follower({200, 10}));
  EXPECT_EQ(sync.FollowerReported({200, 10}, kVisible), FollowStep{});
}

TEST(FollowerSync, AMoveLeftUnansweredIsCorrectedAWhileOnly) {
  FollowerSync sync;
  sync.LayerReported({50, 50}, kVisible);
  sync.FollowerReported({50, 50}, kVisible);
  // Moved away by someone else; the pull back is refused without a word (the answer repeats
  // the old place).
  EXPECT_EQ(sync.FollowerReported({60, 60}, kVisible), Follower({50, 50}));
  std::vector<FollowStep> moves;
  for (int tick = 0; tick < 100 * kFollowerAnswerTicks; ++tick) {
    const FollowStep step = sync.Tick(kVisible);
    if (step.MoveFollower || step.MoveLayer) {
      moves.push_back(step);
    }
  }
  ASSERT_EQ(moves.size(), size_t{kMaxFollowerCorrections - 1});
  // The skin goes to the login window, and asks again while no answer comes.
  for (const FollowStep& move : moves) {
    EXPECT_EQ(move, Layer({60, 60}));
  }
  EXPECT_FALSE(sync.NeedsTimer(kVisible));
}

TEST(FollowerSync, ShowingTheLayerForcesTheLoginWindowOnIt) {
  FollowerSync sync;
  EXPECT_EQ(sync.Follow(true, kVisible, {400, 8}), Follower({400, 8}));
  // Without force a login window not placed yet stays until it reports.
  FollowerSync unforced;
  EXPECT_EQ(unforced.Follow(false, kVisible, {400, 8}), FollowStep{});
}

}  // namespace
}  // namespace gamelogin
