#include "game/client_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes/road_profile.h"

namespace gamelogin {
namespace {

using ::testing::ElementsAre;

// The third number bounds the height of a window: a request for 4000*3000 comes back as 1920 by
// 1040, not 1080.
const ScreenMetrics kScreen{1920, 1080, 1040};
const Rect kWindow{128, 50, 1664, 880};
const ResourceHelper kHelper{"/home/p/ybzngame/zur/", "reshelper"};

class ClientCommandTest : public ::testing::Test {
 protected:
  ClientCommandActions Command(const std::string& query) {
    return OnGamePopupRequested("http://s1.test/client_command.html?" + query, profile_, texts_,
                                kScreen, kWindow, kHelper, session_);
  }
  LauncherProfile profile_ = testing::RoadProfile();
  LauncherTexts texts_ = testing::RoadTexts();
  GameSession session_;
};

TEST_F(ClientCommandTest, ScreenParameter) {
  struct Case {
    std::string screen;
    bool fixed_before;
    ScreenChange change;
    bool fixed_after;
    Rect bounds;
  };
  const std::vector<Case> cases = {
      {"", true, ScreenChange::None, true, {}},
      {"0*0", true, ScreenChange::LeaveFixedSize, false, {}},
      {"full", true, ScreenChange::Maximize, false, {}},
      {"FULL", true, ScreenChange::LeaveFixedSize, false, {}},
      {"1280*720", false, ScreenChange::FixedSize, true, {128, 50, 1280, 720}},
      {"321*241", false, ScreenChange::FixedSize, true, {128, 50, 321, 241}},
      {"320*600", true, ScreenChange::LeaveFixedSize, false, {}},
      {"800*240", true, ScreenChange::LeaveFixedSize, false, {}},
      {"4000*3000", false, ScreenChange::FixedSize, true, {128, 50, 1920, 1040}},
      {"1280x720", true, ScreenChange::LeaveFixedSize, false, {}},
      {"800", true, ScreenChange::LeaveFixedSize, false, {}},
      {"abc*600", true, ScreenChange::LeaveFixedSize, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    session_.FixedSizeMode = c.fixed_before;
    const ClientCommandActions a = Command("screen=" + c.screen + "&server=12");
    EXPECT_TRUE(a.Cancel);
    EXPECT_EQ(a.Screen, c.change);
    EXPECT_EQ(session_.FixedSizeMode, c.fixed_after);
    if (c.change == ScreenChange::FixedSize) {
      EXPECT_EQ(a.FixedBounds, c.bounds);
    }
  }
}

TEST_F(ClientCommandTest, AFixedSizeIsNeverBelowTheLeastLayoutOnASmallWorkArea) {
  const struct {
    ScreenMetrics screen;
    std::string size;
    int32_t width;
    int32_t height;
  } cases[] = {
      {{300, 200, 180}, "1280*720", 320, 240},
      {{800, 600, 200}, "1280*720", 800, 240},
      {{300, 1080, 1040}, "1280*720", 320, 720},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size + " on " + std::to_string(c.screen.Width));
    const ClientCommandActions a =
        OnGamePopupRequested("http://s1.test/client_command.html?screen=" + c.size, profile_,
                             texts_, c.screen, kWindow, kHelper, session_);
    ASSERT_EQ(a.Screen, ScreenChange::FixedSize);
    EXPECT_EQ(a.FixedBounds, (Rect{128, 50, c.width, c.height}));
  }
}

TEST_F(ClientCommandTest, ServerAndPlayerNameRetitle) {
  const std::string url =
      "http://s1.test/client_command.html?screen=1280*720&server=12&playername=Bob";
  const ClientCommandActions a =
      OnGamePopupRequested(url, profile_, texts_, kScreen, kWindow, kHelper, session_);
  EXPECT_EQ(session_.ZoneId, "12");
  EXPECT_EQ(a.GameTitle, "4417-Qelmara-12区:Bob");
  EXPECT_EQ(a.AppTitle, "Qelmara:Bob");
  EXPECT_THAT(a.LogLines, ElementsAre("game NewWindow:" + url));
  EXPECT_FALSE(a.RestartHelper);
}

// A command without a server parameter overwrites the remembered zone with an empty one. The
// application title is still set, with a bare colon when no player name is given.
TEST_F(ClientCommandTest, WithoutServerTheZoneEmptiesAndTheCaptionStays) {
  session_.ZoneId = "12";
  ClientCommandActions a = Command("screen=0*0");
  EXPECT_EQ(session_.ZoneId, "");
  EXPECT_FALSE(a.GameTitle);
  EXPECT_EQ(a.AppTitle, "Qelmara:");
  a = Command("account=a1&playername=Ann");
  EXPECT_EQ(a.AppTitle, "Qelmara:Ann");
}

TEST_F(ClientCommandTest, RestartOnlyForExactlyOne) {
  const ClientCommandActions a = Command("restart=1");
  // Asserted rather than expected, since the lines below dereference it.
  ASSERT_TRUE(a.RestartHelper);
  EXPECT_THAT(a.RestartHelper->Argv, ElementsAre("/home/p/ybzngame/zur/reshelper"));
  EXPECT_EQ(a.RestartHelper->WorkingFolder, "/home/p/ybzngame/zur/");
  EXPECT_TRUE(a.RestartHelper->Hidden);
  EXPECT_FALSE(Command("restart=true").RestartHelper);
  EXPECT_FALSE(Command("restart=11").RestartHelper);
}

TEST_F(ClientCommandTest, OrdinaryPopUpIsOnlyLogged) {
  session_.ZoneId = "12";
  session_.FixedSizeMode = true;
  const ClientCommandActions a = OnGamePopupRequested(
      "http://s1.test/pay.html?screen=full", profile_, texts_, kScreen, kWindow, kHelper, session_);
  EXPECT_FALSE(a.Cancel);
  EXPECT_EQ(a.Screen, ScreenChange::None);
  EXPECT_FALSE(a.AppTitle);
  EXPECT_EQ(session_.ZoneId, "12");
  EXPECT_TRUE(session_.FixedSizeMode);
  EXPECT_THAT(a.LogLines, ElementsAre("game NewWindow:http://s1.test/pay.html?screen=full"));
}

}  // namespace
}  // namespace gamelogin
