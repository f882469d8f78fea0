#include "widget/autorun_entry.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "log/handler_errors.h"
#include "util/desktop_entry_syntax.h"
#include "util/replace_file.h"

namespace gamelogin {
std::string AutorunEntryPath(std::string_view configFolder, std::string_view valueName) {
  return std::string(configFolder) + "/autostart/" + std::string(valueName) + ".desktop";
}

std::string AutorunEntryText(std::string_view widgetProgramPath, std::string_view valueName) {
  const std::string exec = QuoteDesktopExecArgument(widgetProgramPath) + " " +
                           QuoteDesktopExecArgument(kAutorunArguments);
  return DesktopEntryFileText({{"Type", "Application"},
                               {"Version", "1.0"},
                               {"Name", std::string(valueName)},
                               {"Exec", exec},
                               {"Terminal", "false"}});
}

bool AutorunEntryLeftAlone(std::string_view entryText, std::string_view widgetProgramPath) {
  const std::optional<std::string> exec = DesktopEntryExec(entryText);
  return exec.has_value() && *exec == widgetProgramPath;
}

void RegisterAutorun(const std::string& configFolder, std::string_view valueName,
                     const std::string& widgetProgramPath) {
  constexpr std::string_view kWhere = "RegisterAutorun";
  const std::string path = AutorunEntryPath(configFolder, valueName);
  {
    std::ifstream in(path, std::ios::binary);
    const std::string current{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (AutorunEntryLeftAlone(current, widgetProgramPath)) {
      return;
    }
  }
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  if (error) {
    ReportFailure(kWhere, {"cannot create the folder of " + path + ": " + error.message()});
    return;
  }
  if (const Result<void> written =
          ReplaceFileContents(path, AutorunEntryText(widgetProgramPath, valueName), 0644);
      !written) {
    ReportFailure(kWhere, written.Error());
  }
}

}  // namespace gamelogin
