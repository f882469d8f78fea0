/*
 * Turns the input field's text into flags for the dialog, and works out where "SIZE" puts the game
 * window. DecideMaintenanceWord looks the text up in one table and weighs the match against the
 * situation passed in; it carries nothing out itself, so acting on the flags is left to the
 * caller.
 */
#include "maintenance/maintenance_words.h"

#include <array>
#include <cmath>
#include <utility>

#include "game/game_placement_store.h"
#include "util/text.h"

namespace gamelogin {
namespace {

constexpr int32_t kSizeWidth = 1030;
constexpr int32_t kSizeHeight = 590;

// In the order they are tried.
constexpr std::array<std::pair<std::string_view, MaintenanceWord>, 6> kWords{{
    {"YES", MaintenanceWord::Yes},
    {"SRC", MaintenanceWord::Src},
    {"SIZE", MaintenanceWord::Size},
    {"DEBUG", MaintenanceWord::Debug},
    {"DNS", MaintenanceWord::Dns},
    {"TMP", MaintenanceWord::Tmp},
}};

// Rounds to the nearest integer, halves to the even neighbour (the default rounding mode).
int32_t RoundHalfEven(double value) {
  // 2.5 becomes 2 and 3.5 becomes 4, as long as the thread's rounding mode is left at its default.
  return static_cast<int32_t>(std::nearbyint(value));
}

}  // namespace

MaintenanceWord MatchMaintenanceWord(std::string_view text) {
  // The spellings all differ and the whole text is compared, so at most one entry can match.
  for (const auto& [spelling, word] : kWords) {
    if (EqualsIgnoreCase(text, spelling)) {
      return word;
    }
  }
  return MaintenanceWord::None;
}

WordActions DecideMaintenanceWord(std::string_view text, const WordSituation& situation) {
  WordActions actions;
  switch (MatchMaintenanceWord(text)) {
    case MaintenanceWord::Yes:
      actions.EnableButton = true;
      break;
    case MaintenanceWord::Src:
      // The field is emptied even when neither page can be saved.
      actions.ClearField = true;
      actions.SaveGameSource = situation.GameRunning;
      actions.SaveLoginSource = situation.LoginReady;
      break;
    case MaintenanceWord::Size:
      actions.ClearField = situation.GameRunning;
      actions.PlaceGame = situation.GameRunning;
      break;
    case MaintenanceWord::Debug:
      actions.ClearField = true;
      actions.ToggleDebugKeys = true;
      break;
    case MaintenanceWord::Dns:
      actions.ClearField = true;
      actions.OpenHosts = true;
      break;
    case MaintenanceWord::Tmp:
      actions.ClearField = true;
      actions.OpenTempFolder = true;
      break;
    case MaintenanceWord::None:
      break;
  }
  return actions;
}

Rect SizeWordDefaults(int32_t screen_width, int32_t screen_height) {
  // Dividing by 2.0 and 4.0 keeps the fraction for the rounding. On 1366 × 768 the left edge is
  // 336 / 2 = 168 and the top is 178 / 4 = 44.5, rounded to 44. A screen narrower than 1030 gives
  // a negative left edge: 800 gives -115.
  return Rect{RoundHalfEven((screen_width - kSizeWidth) / 2.0),
              RoundHalfEven((screen_height - kSizeHeight) / 4.0), kSizeWidth, kSizeHeight};
}

Rect SizeWordBounds(int32_t screen_width, int32_t screen_height, const std::string& param_file) {
  return ReadGamePlacement(param_file, SizeWordDefaults(screen_width, screen_height));
}

}  // namespace gamelogin
