// The desktop widget as a second process. The launcher copies its own program file into
// the temporary folder and starts the copy in the widget role; the widget starts the
// launcher it came from. The two share only that copy, its ini file and the widget
// window's class, which tells whether a widget runs.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "startup/launcher_profile.h"
#include "startup/startup_sequence.h"
#include "util/program_launch.h"
#include "util/result.h"

namespace gamelogin {

// The X11 class of the widget window; a window of this class on the display is a running
// widget.
inline constexpr std::string_view kWidgetWindowClass = "TKivDesktopAniS5";

// The parameter string of the widget role started by the launcher.
inline constexpr std::string_view kWidgetStartArguments = "startani=1&noupdate=1";

// <temp folder> + the profile's widget program name without its ".exe" (any letter case):
// program files here carry no ending.
std::string WidgetProgramPath(std::string_view temp_folder, std::string_view widget_exe_name);

// The widget's ini file: its program path + ".ini". Section "setup", key "srcpath" names the
// launcher that made the widget.
std::string WidgetIniPath(std::string_view widget_program_path);

using StartProgramFn = std::function<Result<void>(const ProgramLaunch&)>;

struct DesktopWidgetStart {
  std::string LauncherPath;  // the running launcher's program file
  std::string TempFolder;    // with its trailing "/"
  std::string WidgetExeName;
};

// Launcher role: copies the launcher's program over the widget program (keeping its run
// bit), writes the launcher's path as "srcpath" into the widget's ini file and starts the
// copy with kWidgetStartArguments in the temporary folder. A failed step leaves one log
// line and the later steps still run: an earlier copy may still serve.
void StartDesktopWidget(const DesktopWidgetStart& start, const StartProgramFn& start_program);

// Widget role: the launcher to start, "srcpath" of the widget's ini file, else the widget's
// own program (which then runs in the launcher role).
std::string ReadWidgetSrcPath(const std::string& widget_program_path);

// Starting the launcher from the widget: no parameter string, the launcher's folder as
// working folder.
ProgramLaunch LauncherLaunch(std::string_view widget_src_path);

// A widget started by the log-on entry starts the launcher at once when the profile asks.
bool WidgetStartsLauncherAtCreation(const LauncherProfile& profile, const StartFlags& flags);

}  // namespace gamelogin
