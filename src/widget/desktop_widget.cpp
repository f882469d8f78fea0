/*
 * Sets up and links the launcher and widget roles. StartDesktopWidget derives the copy's path, and
 * from it the ini path, then copies, records the launcher's path and starts the copy. The widget
 * reads that path back with ReadWidgetSrcPath and turns it into a launch with LauncherLaunch.
 */
#include "widget/desktop_widget.h"

#include "log/handler_errors.h"
#include "util/ini_file.h"
#include "util/path.h"
#include "util/replace_file.h"
#include "util/text.h"

namespace gamelogin {
namespace {

constexpr std::string_view kExeEnding = ".exe";
constexpr std::string_view kIniSection = "setup";
constexpr std::string_view kSrcPathKey = "srcpath";

}  // namespace

std::string WidgetProgramPath(std::string_view tempFolder, std::string_view widgetExeName) {
  // The strict size test leaves a name that is only ".exe" whole; "Widget.EXE" becomes "Widget".
  if (widgetExeName.size() > kExeEnding.size() &&
      EqualsIgnoreCase(widgetExeName.substr(widgetExeName.size() - kExeEnding.size()),
                       kExeEnding)) {
    widgetExeName.remove_suffix(kExeEnding.size());
  }
  // No separator is added, so the folder must bring its trailing "/".
  return std::string(tempFolder) + std::string(widgetExeName);
}

std::string WidgetIniPath(std::string_view widgetProgramPath) {
  return std::string(widgetProgramPath) + ".ini";
}

void StartDesktopWidget(const DesktopWidgetStart& start, const StartProgramFn& startProgram) {
  constexpr std::string_view kWhere = "StartDesktopWidget";
  const std::string widget = WidgetProgramPath(start.TempFolder, start.WidgetExeName);
  // The copy is renamed into place, so a widget still running from the old file does not block the
  // replacement.
  if (const Result<void> copied = ReplaceFileWithCopy(start.LauncherPath, widget); !copied) {
    ReportFailure(kWhere, copied.Error());
  }
  const std::string ini = WidgetIniPath(widget);
  // This must come before the start, because the new process reads "srcpath" while it creates its
  // window.
  if (const IniWriteResult written =
          IniWriteString(ini, kIniSection, kSrcPathKey, start.LauncherPath);
      !written) {
    ReportFailure(kWhere, {written.Error().Reason});
  }
  const ProgramLaunch launch{{widget, std::string(kWidgetStartArguments)}, start.TempFolder};
  if (const Result<void> started = startProgram(launch); !started) {
    ReportFailure(kWhere, started.Error());
  }
}

std::string ReadWidgetSrcPath(const std::string& widgetProgramPath) {
  // The last argument is the answer when the ini file has no such value.
  return IniReadString(WidgetIniPath(widgetProgramPath), kIniSection, kSrcPathKey,
                       widgetProgramPath);
}

ProgramLaunch LauncherLaunch(std::string_view widgetSrcPath) {
  return ProgramLaunch{{std::string(widgetSrcPath)}, FolderWithSlash(widgetSrcPath)};
}

bool WidgetStartsLauncherAtCreation(const LauncherProfile& profile, const StartFlags& flags) {
  return profile.AutoStartGame && flags.AutoRun;
}

}  // namespace gamelogin
