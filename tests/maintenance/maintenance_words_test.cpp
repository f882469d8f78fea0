#include "maintenance/maintenance_words.h"

#include <gtest/gtest.h>

#include <string>

#include "fakes/temp_folder.h"
#include "game/debug_keys.h"

namespace gamelogin {
namespace {

constexpr WordSituation kLoginOnly{false, true};
constexpr WordSituation kGameRunning{true, false};

struct WordCase {
  const char* text;
  WordSituation situation;
  MaintenanceWord word;
  WordActions actions;
};

// Field by field, so a failing case names what differs.
void ExpectActions(const WordActions& got, const WordActions& want, const std::string& text) {
  SCOPED_TRACE("text \"" + text + "\"");
  EXPECT_EQ(got.EnableButton, want.EnableButton);
  EXPECT_EQ(got.ClearField, want.ClearField);
  EXPECT_EQ(got.SaveGameSource, want.SaveGameSource);
  EXPECT_EQ(got.SaveLoginSource, want.SaveLoginSource);
  EXPECT_EQ(got.PlaceGame, want.PlaceGame);
  EXPECT_EQ(got.ToggleDebugKeys, want.ToggleDebugKeys);
  EXPECT_EQ(got.OpenHosts, want.OpenHosts);
  EXPECT_EQ(got.OpenTempFolder, want.OpenTempFolder);
}

TEST(MaintenanceWordsTest, EachWordInAnyCaseDoesItsOwnThingAndNothingElse) {
  WordActions enable;
  enable.EnableButton = true;
  WordActions save_login;
  save_login.ClearField = save_login.SaveLoginSource = true;
  WordActions save_game;
  save_game.ClearField = save_game.SaveGameSource = true;
  WordActions place;
  place.ClearField = place.PlaceGame = true;
  WordActions debug;
  debug.ClearField = debug.ToggleDebugKeys = true;
  WordActions hosts;
  hosts.ClearField = hosts.OpenHosts = true;
  WordActions temp;
  temp.ClearField = temp.OpenTempFolder = true;
  const WordActions nothing;

  const WordCase cases[] = {
      {"yes", kLoginOnly, MaintenanceWord::Yes, enable},
      {"YeS", kGameRunning, MaintenanceWord::Yes, enable},
      // The button stays as it is when letters follow: nothing matches, nothing happens.
      {"YESS", kLoginOnly, MaintenanceWord::None, nothing},
      {"ye", kLoginOnly, MaintenanceWord::None, nothing},
      {" yes", kLoginOnly, MaintenanceWord::None, nothing},
      {"src", kLoginOnly, MaintenanceWord::Src, save_login},
      {"Src", kGameRunning, MaintenanceWord::Src, save_game},
      // Neither window ready: the field is emptied all the same.
      {"SRC", WordSituation{}, MaintenanceWord::Src,
       [] {
         WordActions a;
         a.ClearField = true;
         return a;
       }()},
      {"size", kGameRunning, MaintenanceWord::Size, place},
      // Without a game the word stays in the field and nothing moves.
      {"SIZE", kLoginOnly, MaintenanceWord::Size, nothing},
      {"debug", kLoginOnly, MaintenanceWord::Debug, debug},
      {"dns", kGameRunning, MaintenanceWord::Dns, hosts},
      {"tMp", kLoginOnly, MaintenanceWord::Tmp, temp},
      // The emptied field raises a change of its own, which must match nothing.
      {"", kGameRunning, MaintenanceWord::None, nothing},
      {"清理", kLoginOnly, MaintenanceWord::None, nothing},
  };
  for (const WordCase& c : cases) {
    EXPECT_EQ(MatchMaintenanceWord(c.text), c.word) << c.text;
    ExpectActions(DecideMaintenanceWord(c.text, c.situation), c.actions, c.text);
  }
}

TEST(MaintenanceWordsTest, DebugTypedTwiceSwitchesTheKeysOnAndOffAgain) {
  DebugKeys keys;
  for (const bool expected : {true, false}) {
    if (DecideMaintenanceWord("DEBUG", kLoginOnly).ToggleDebugKeys) {
      keys.Toggle();
    }
    EXPECT_EQ(keys.On(), expected);
  }
}

TEST(MaintenanceWordsTest, SizeDefaultsCentreAndRoundHalvesToEven) {
  struct Case {
    int32_t width, height, left, top;
  } const cases[] = {
      {1920, 1080, 445, 122},  // 122.5 goes down to the even 122
      {1921, 1084, 446, 124},  // 445.5 and 123.5 go up to the even neighbours
      {1923, 1082, 446, 123},  // 446.5 goes down
      {1366, 768, 168, 44},    // 44.5 goes down
      {800, 600, -115, 2},     // a screen smaller than the window
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SizeWordDefaults(c.width, c.height), (Rect{c.left, c.top, 1030, 590}))
        << c.width << "x" << c.height;
  }
}

TEST(MaintenanceWordsTest, SizeTakesTheSavedPlacementWithDefaultsForMissingKeys) {
  const testing::TempFolder folder;
  const std::string file = folder.File("aa_updateself_4417zur_param.ini");
  EXPECT_EQ(SizeWordBounds(1920, 1080, file), (Rect{445, 122, 1030, 590}));
  testing::WriteFile(file, "[param]\r\ngy=-30\r\ngw=1280\r\ngh=x\r\n");
  EXPECT_EQ(SizeWordBounds(1920, 1080, file), (Rect{445, -30, 1280, 590}));
  // A placement that filled the screen is taken as it is (unlike the window's own start).
  testing::WriteFile(file, "[param]\r\ngx=0\r\ngy=0\r\ngw=1920\r\ngh=1040\r\n");
  EXPECT_EQ(SizeWordBounds(1920, 1080, file), (Rect{0, 0, 1920, 1040}));
}

}  // namespace
}  // namespace gamelogin
