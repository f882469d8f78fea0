// Decisions of the program entry that need no display: the command-line flags, the
// development-build check, the names of the per-run files and the start mode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "startup/launcher_profile.h"

namespace gamelogin {

struct StartFlags {
  bool AutoUpdate = true;
  bool StartAni = false;
  bool AutoRun = false;
};

// Reads "noupdate", "startani" and "autorun" from the first program argument; only the
// exact value "1" changes a flag.
StartFlags ReadStartFlags(std::string_view first_argument);

// True for the program names of development builds, which ask whether to turn
// automatic update off. `file_name` is the program's file name without its folder;
// a trailing ".exe" is ignored, everything else is compared case-sensitively.
bool IsDevelopmentBuildName(std::string_view file_name);

// The development-build question, formatted from the expanded profile.
std::string DevelopmentBuildQuestion(const LauncherProfile& profile);
inline constexpr const char* kDevelopmentBuildCaption = "hint";

// "<temp folder>aa_<pid>.<client id>.quorix.tmp"
std::string UpdateTempFilePath(std::string_view temp_folder, int64_t process_id,
                               std::string_view client_id);

// The version page address without and with its per-run tail of ticks and a random number.
std::string VersionUrlBase(const LauncherProfile& profile);
std::string VersionUrlWithTail(std::string_view base, uint32_t ticks, int32_t random);

enum class StartMode {
  WidgetOnly,         // the desktop widget is the whole process
  WidgetAlreadyRuns,  // a widget-only start while a widget exists: end at once
  Normal,             // background layer, login, progress, game and cleaner windows
};

StartMode ChooseStartMode(const StartFlags& flags, const LauncherProfile& profile,
                          bool widget_window_exists);

// Whether this start is the desktop widget's own (the widget is the whole process, unless
// one runs already).
bool WidgetStart(const StartFlags& flags, const LauncherProfile& profile);

// Whether this start shows the launcher's windows, known before the display is asked about
// a widget: the update mode runs the launcher and the start is not the widget's own.
bool StartShowsWindows(const StartFlags& flags, const LauncherProfile& profile);

// The normal start launches the desktop widget process only when none runs.
bool ShouldStartDesktopWidget(const LauncherProfile& profile, bool widget_window_exists);

// The global F9 key belongs to every edition but the AIR edition.
bool RegistersHotKey(const LauncherProfile& profile);

}  // namespace gamelogin
