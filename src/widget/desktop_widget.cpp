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

std::string WidgetProgramPath(std::string_view temp_folder, std::string_view widget_exe_name) {
  if (widget_exe_name.size() > kExeEnding.size() &&
      EqualsIgnoreCase(widget_exe_name.substr(widget_exe_name.size() - kExeEnding.size()),
                       kExeEnding)) {
    widget_exe_name.remove_suffix(kExeEnding.size());
  }
  return std::string(temp_folder) + std::string(widget_exe_name);
}

std::string WidgetIniPath(std::string_view widget_program_path) {
  return std::string(widget_program_path) + ".ini";
}

void StartDesktopWidget(const DesktopWidgetStart& start, const StartProgramFn& start_program) {
  constexpr std::string_view kWhere = "StartDesktopWidget";
  const std::string widget = WidgetProgramPath(start.TempFolder, start.WidgetExeName);
  if (const Result<void> copied = ReplaceFileWithCopy(start.LauncherPath, widget); !copied) {
    ReportFailure(kWhere, copied.Error());
  }
  const std::string ini = WidgetIniPath(widget);
  if (const IniWriteResult written =
          IniWriteString(ini, kIniSection, kSrcPathKey, start.LauncherPath);
      !written) {
    ReportFailure(kWhere, {written.Error().Reason});
  }
  const ProgramLaunch launch{{widget, std::string(kWidgetStartArguments)}, start.TempFolder};
  if (const Result<void> started = start_program(launch); !started) {
    ReportFailure(kWhere, started.Error());
  }
}

std::string ReadWidgetSrcPath(const std::string& widget_program_path) {
  return IniReadString(WidgetIniPath(widget_program_path), kIniSection, kSrcPathKey,
                       widget_program_path);
}

ProgramLaunch LauncherLaunch(std::string_view widget_src_path) {
  return ProgramLaunch{{std::string(widget_src_path)}, FolderWithSlash(widget_src_path)};
}

bool WidgetStartsLauncherAtCreation(const LauncherProfile& profile, const StartFlags& flags) {
  return profile.AutoStartGame && flags.AutoRun;
}

}  // namespace gamelogin
