/*
 * Reads the game window's stored bounds and settles whether they can be used, and writes them
 * back. PlaceWindow computes the defaults first, because they serve both as its fallback result
 * and as the substitute for each key that cannot be read. With only "gx" stored, the bounds take
 * that left and the default top, width and height.
 */
#include "game/game_placement_store.h"

#include "util/ini_file.h"
#include "util/monitor_placement.h"

namespace gamelogin {
namespace {

constexpr const char* kSection = "param";

}  // namespace

Rect PlaceWindow(bool use_saved, const MonitorSet& monitors, const std::optional<Rect>& current,
                 const std::string& param_file) {
  const Rect defaults = DefaultGamePlacement(ScreenOf(MonitorOf(monitors, current)));
  if (!use_saved) {
    return defaults;
  }
  const Rect saved = ReadGamePlacement(param_file, defaults);
  if (!OnAnyMonitor(monitors, saved)) {
    return defaults;
  }
  // The monitor is looked up again from the saved bounds, so they are compared with the work area
  // they will land on, which need not be that of `current`.
  return ChooseGamePlacement(ScreenOf(MonitorOf(monitors, saved)), saved);
}

Rect ReadGamePlacement(const std::string& param_file, const Rect& defaults) {
  const IniFileView file(param_file);
  return Rect{
      file.ReadInt(kSection, "gx", defaults.Left), file.ReadInt(kSection, "gy", defaults.Top),
      file.ReadInt(kSection, "gw", defaults.Width), file.ReadInt(kSection, "gh", defaults.Height)};
}

bool ShouldSaveGamePlacement(bool game_placed, bool normal_state) {
  return game_placed && normal_state;
}

Result<void> SaveGamePlacement(const std::string& param_file, const Rect& bounds) {
  // One atomic rewrite for all four: the window saves on every resize, and a reader never
  // sees a new position with an old size.
  const std::string left = std::to_string(bounds.Left);
  const std::string top = std::to_string(bounds.Top);
  const std::string width = std::to_string(bounds.Width);
  const std::string height = std::to_string(bounds.Height);
  const IniKeyValue pairs[] = {{"gx", left}, {"gy", top}, {"gw", width}, {"gh", height}};
  if (const IniWriteResult written = IniWriteStrings(param_file, kSection, pairs); !written) {
    return Failure{written.Error().Reason};
  }
  return {};
}

}  // namespace gamelogin
