// The words the cache cleaner's input field reacts to. Besides "YES", which unlocks the
// cleaning button, a few hidden words serve support and testing: dump the pages' sources,
// put the game window back to a known place, switch the debugging keys, open the hosts
// file or the temporary folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "util/rect.h"

namespace gamelogin {

enum class MaintenanceWord { None, Yes, Src, Size, Debug, Dns, Tmp };

// The word the field's whole text spells, ignoring the case of its letters; None for any
// other text (also for a word followed by more letters).
MaintenanceWord MatchMaintenanceWord(std::string_view text);

// What the windows look like when the field changes.
struct WordSituation {
  // The game window is shown, has its browser and a game address, and a game runs.
  bool GameRunning = false;
  // The login window is shown, has its browser, and no game runs.
  bool LoginReady = false;
};

// What the dialog does for a change of the field.
struct WordActions {
  bool EnableButton = false;
  // Empty the field (the change that raises matches nothing).
  bool ClearField = false;
  bool SaveGameSource = false;
  bool SaveLoginSource = false;
  // Move the game window to SizeWordBounds.
  bool PlaceGame = false;
  bool ToggleDebugKeys = false;
  bool OpenHosts = false;
  bool OpenTempFolder = false;
};

// The field's handler: the first word of the table that the text spells acts. "SIZE"
// acts only while a game runs; otherwise nothing happens and the word stays in the field.
WordActions DecideMaintenanceWord(std::string_view text, const WordSituation& situation);

// Where "SIZE" puts the game window: the placement saved in the state file, each missing
// value taken from a 1030 × 590 window centred across and a quarter of the free height
// down (halves rounded to the even neighbour).
Rect SizeWordDefaults(int32_t screen_width, int32_t screen_height);
Rect SizeWordBounds(int32_t screen_width, int32_t screen_height, const std::string& param_file);

}  // namespace gamelogin
