#include "login/server_info_gate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gamelogin {
namespace {

using ::testing::ElementsAre;

// Records the requests the gate starts, as "zone" or "log: ...".
struct Requests {
  void Apply(const ServerInfoGate::Step& step) {
    if (step.LogLine) {
      made.push_back("log: " + *step.LogLine);
    }
    if (step.Start) {
      made.push_back(*step.Start);
    }
  }
  ServerInfoGate gate;
  std::vector<std::string> made;
};

TEST(ServerInfoGateTest, OneRequestPerGameStart) {
  Requests r;
  // The login page's start, then the game page opening it, its frames and hash changes.
  r.Apply(r.gate.GameStart("12", true, 0));
  r.Apply(r.gate.RequestEnded(10));
  for (int i = 0; i < 1'000; ++i) {
    r.Apply(r.gate.GameStart("12", false, 20));
  }
  // Another server chosen in the game page, then the login page starting the first again.
  r.Apply(r.gate.GameStart("13", false, 30));
  r.Apply(r.gate.RequestEnded(40));
  r.Apply(r.gate.GameStart("12", true, 50));
  EXPECT_THAT(r.made, ElementsAre("12", "13", "12"));
}

TEST(ServerInfoGateTest, NeverTwoInFlightAndOnlyTheNewestWaits) {
  Requests r;
  r.Apply(r.gate.GameStart("1", true, 0));
  for (const char* zone : {"2", "3", "4"}) {
    r.Apply(r.gate.GameStart(zone, false, 10));
  }
  EXPECT_THAT(r.made, ElementsAre("1"));
  r.Apply(r.gate.RequestEnded(20));
  r.Apply(r.gate.RequestEnded(30));
  r.Apply(r.gate.RequestEnded(40));
  EXPECT_THAT(r.made, ElementsAre("1", "4"));
}

TEST(ServerInfoGateTest, AFewStartsAMinuteAtMost) {
  Requests r;
  for (uint32_t i = 0; i < kServerInfoRequestsPerMinute + 1; ++i) {
    r.Apply(r.gate.GameStart(std::to_string(i), false, i));
    r.Apply(r.gate.RequestEnded(i));
  }
  // Further starts left out in the same minute are not logged again.
  for (uint32_t i = 0; i < 100; ++i) {
    r.Apply(r.gate.GameStart(std::to_string(100 + i), false, 1'000));
  }
  ASSERT_EQ(r.made.size(), kServerInfoRequestsPerMinute + 1);
  EXPECT_EQ(r.made.back(),
            "log: server info request for zone 6 left out: more than 6 game starts in a minute");
  r.Apply(r.gate.GameStart("7", false, 60'000));
  EXPECT_EQ(r.made.back(), "7");
}

}  // namespace
}  // namespace gamelogin
