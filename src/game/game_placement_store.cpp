#include "game/game_placement_store.h"

#include "util/ini_file.h"
#include "util/monitor_placement.h"

namespace gamelogin {
namespace {

constexpr const char* kSection = "param";

}  // namespace

Rect PlaceWindow(bool useSaved, const MonitorSet& monitors, const std::optional<Rect>& current,
                 const std::string& paramFile) {
  const Rect defaults = DefaultGamePlacement(ScreenOf(MonitorOf(monitors, current)));
  if (!useSaved) {
    return defaults;
  }
  const Rect saved = ReadGamePlacement(paramFile, defaults);
  if (!OnAnyMonitor(monitors, saved)) {
    return defaults;
  }
  return ChooseGamePlacement(ScreenOf(MonitorOf(monitors, saved)), saved);
}

Rect ReadGamePlacement(const std::string& paramFile, const Rect& defaults) {
  const IniFileView file(paramFile);
  return Rect{
      file.ReadInt(kSection, "gx", defaults.Left), file.ReadInt(kSection, "gy", defaults.Top),
      file.ReadInt(kSection, "gw", defaults.Width), file.ReadInt(kSection, "gh", defaults.Height)};
}

bool ShouldSaveGamePlacement(bool gamePlaced, bool normalState) {
  return gamePlaced && normalState;
}

Result<void> SaveGamePlacement(const std::string& paramFile, const Rect& bounds) {
  // One atomic rewrite for all four: the window saves on every resize, and a reader never
  // sees a new position with an old size.
  const std::string left = std::to_string(bounds.Left);
  const std::string top = std::to_string(bounds.Top);
  const std::string width = std::to_string(bounds.Width);
  const std::string height = std::to_string(bounds.Height);
  const IniKeyValue pairs[] = {{"gx", left}, {"gy", top}, {"gw", width}, {"gh", height}};
  if (const IniWriteResult written = IniWriteStrings(paramFile, kSection, pairs); !written) {
    return Failure{written.Error().Reason};
  }
  return {};
}

}  // namespace gamelogin
