#include "browser/stalled_load_recovery.h"

#include <gtest/gtest.h>

#include <vector>

namespace gamelogin {
namespace {

using R = RefreshStep;

// One event of a page's life: a load start, a commit, or a refresh at `now` with the step it
// must give.
struct Event {
  enum Kind { Navigate, Start, Commit, Refresh } kind;
  uint32_t now = 0;
  R expected = R::Reload;
};

Event Refresh(uint32_t now, R expected) { return {Event::Refresh, now, expected}; }

void Replay(const std::vector<Event>& events) {
  StalledLoadRecovery recovery;
  for (size_t i = 0; i < events.size(); ++i) {
    const Event& e = events[i];
    switch (e.kind) {
      case Event::Navigate: recovery.Navigated(); break;
      case Event::Start: recovery.LoadStarted(); break;
      case Event::Commit: recovery.LoadCommitted(); break;
      case Event::Refresh:
        EXPECT_EQ(recovery.Refresh(e.now), e.expected) << "event " << i << " at " << e.now;
        break;
    }
  }
}

TEST(StalledLoadRecoveryTest, RefreshFollowsWhetherTheLoadCommitted) {
  const Event navigate{Event::Navigate}, start{Event::Start}, commit{Event::Commit};
  struct Case {
    const char* name;
    std::vector<Event> events;
  };
  const Case cases[] = {
      {"a committed page is reloaded, however often",
       {navigate, start, commit, Refresh(4'000, R::Reload), start, commit,
        Refresh(9'000, R::Reload), start, Refresh(15'000, R::LoadAgain)}},
      {"a load that never committed is loaded anew, then in a fresh web process",
       {navigate, start, Refresh(4'000, R::LoadAgain), start,
        Refresh(9'000, R::RestartWebProcess), start, commit, Refresh(20'000, R::Reload)}},
      {"a page navigated to but never started counts as not committed",
       {navigate, Refresh(4'000, R::LoadAgain), Refresh(9'000, R::RestartWebProcess)}},
      {"restarts keep their gap and stop after a few in a row",
       {navigate, Refresh(4'000, R::LoadAgain), Refresh(9'000, R::RestartWebProcess),
        Refresh(12'000, R::LoadAgain), Refresh(17'000, R::RestartWebProcess),
        Refresh(25'000, R::RestartWebProcess), Refresh(34'000, R::LoadAgain),
        Refresh(44'000, R::LoadAgain), Refresh(85'000, R::LoadAgain),
        // quiet long enough since the last restart: one more try
        Refresh(85'001, R::RestartWebProcess), Refresh(90'000, R::LoadAgain)}},
      {"a commit starts the counts afresh",
       {navigate, Refresh(4'000, R::LoadAgain), Refresh(9'000, R::RestartWebProcess), start,
        commit, start, Refresh(12'000, R::LoadAgain), Refresh(13'000, R::RestartWebProcess)}},
      {"a new page starts the counts afresh",
       {navigate, Refresh(4'000, R::LoadAgain), navigate, Refresh(5'000, R::LoadAgain),
        Refresh(6'000, R::RestartWebProcess)}},
      {"the tick counter's wrap does not matter",
       {navigate, Refresh(0xFFFF'F000u, R::LoadAgain), Refresh(0xFFFF'F001u, R::RestartWebProcess),
        Refresh(0x0000'0F00u, R::LoadAgain), Refresh(0x0000'2000u, R::RestartWebProcess)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Replay(c.events);
  }
}

}  // namespace
}  // namespace gamelogin
