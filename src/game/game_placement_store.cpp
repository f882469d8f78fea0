#include "game/game_placement_store.h"

#include "util/ini_file.h"

namespace gamelogin {
namespace {

constexpr const char* kSection = "param";

}  // namespace

Rect PlaceWindow(bool useSaved, const ScreenMetrics& screen, const std::string& paramFile) {
  const Rect defaults = DefaultGamePlacement(screen);
  if (!useSaved) {
    return defaults;
  }
  const Rect saved{IniReadInt(paramFile, kSection, "gx", defaults.Left),
                   IniReadInt(paramFile, kSection, "gy", defaults.Top),
                   IniReadInt(paramFile, kSection, "gw", defaults.Width),
                   IniReadInt(paramFile, kSection, "gh", defaults.Height)};
  return ChooseGamePlacement(screen, saved);
}

bool ShouldSaveGamePlacement(bool gamePlaced, bool normalState) {
  return gamePlaced && normalState;
}

bool SaveGamePlacement(const std::string& paramFile, const Rect& bounds) {
  // Each key is its own atomic rewrite; stop at the first failure so a full disk does not
  // cost four failed rewrites.
  return IniWriteString(paramFile, kSection, "gx", std::to_string(bounds.Left)) &&
         IniWriteString(paramFile, kSection, "gy", std::to_string(bounds.Top)) &&
         IniWriteString(paramFile, kSection, "gw", std::to_string(bounds.Width)) &&
         IniWriteString(paramFile, kSection, "gh", std::to_string(bounds.Height));
}

}  // namespace gamelogin
