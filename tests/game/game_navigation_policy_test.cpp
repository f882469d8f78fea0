#include "game/game_navigation_policy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes/road_profile.h"

namespace gamelogin {
namespace {

using ::testing::ElementsAre;

class GameNavigationTest : public ::testing::Test {
 protected:
  GameNavigationActions Navigate(const std::string& url) {
    return OnGameNavigationRequested(url, profile_, texts_, session_);
  }
  LauncherProfile profile_ = testing::RoadProfile();
  LauncherTexts texts_ = testing::RoadTexts();
  GameSession session_;
};

TEST_F(GameNavigationTest, LoginPageReturnsToTheLoginWindow) {
  session_.InGame = true;
  session_.ZoneId = "7";
  const std::string url = "http://login.test:8080/ravn/login/index.php?logout=1";
  const GameNavigationActions a = Navigate(url);
  EXPECT_TRUE(a.Cancel);
  EXPECT_TRUE(a.ReturnToLogin);
  EXPECT_FALSE(session_.InGame);
  EXPECT_EQ(session_.ZoneId, "7");
  EXPECT_FALSE(a.ServerInfoZone);
  EXPECT_THAT(a.LogLines, ElementsAre("game stop jumpurl:" + url));
  EXPECT_THAT(a.DebugLines, ElementsAre(url));
}

// A missing or empty zoneid replaces the old zone with an empty one and gives no title, yet the
// server name is still requested.
TEST_F(GameNavigationTest, GameStartRetitlesAndAsksForTheServerName) {
  struct Case {
    std::string url;
    std::string zone;
    std::optional<std::string> title;
  };
  const std::vector<Case> cases = {
      {"http://s1.test/game_gameboot.php?zoneid=7&", "7", "4417-Qelmara-7区"},
      {"http://s1.test/game_gameboot.php?uid=1&zoneid=", "", std::nullopt},
      {"http://s1.test/game_gameboot.php?uid=1", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    session_ = GameSession{};
    // A leftover zone shows that the address overwrites it even when it names none.
    session_.ZoneId = "old";
    const GameNavigationActions a = Navigate(c.url);
    EXPECT_FALSE(a.Cancel);
    EXPECT_FALSE(a.ReturnToLogin);
    EXPECT_TRUE(session_.InGame);
    EXPECT_EQ(session_.ZoneId, c.zone);
    EXPECT_EQ(a.GameTitle, c.title);
    // Wrapped in an optional so that an empty zone must be present as a value; an absent one would
    // fail.
    EXPECT_EQ(a.ServerInfoZone, std::optional<std::string>(c.zone));
    EXPECT_THAT(a.LogLines, ElementsAre("game find gameboot jumpurl:" + c.url));
  }
}

TEST_F(GameNavigationTest, OtherAddressesAreOnlyLogged) {
  // The login page's marker is matched with the leading "/" of its path, so the host alone
  // in a query does not count.
  for (const std::string url : {"http://s1.test/game/main.swf",
                                "http://s1.test/x?back=login.test:8080/ravn/login/index.php"}) {
    // Set beforehand so that a wrongly matched login marker would show as a cleared flag.
    session_.InGame = true;
    const GameNavigationActions a = Navigate(url);
    EXPECT_FALSE(a.Cancel);
    EXPECT_FALSE(a.ReturnToLogin);
    EXPECT_TRUE(session_.InGame);
    EXPECT_THAT(a.LogLines, ElementsAre("game jumpurl:" + url));
  }
}

}  // namespace
}  // namespace gamelogin
