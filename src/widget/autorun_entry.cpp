#include "widget/autorun_entry.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "log/handler_errors.h"
#include "util/desktop_entry_syntax.h"
#include "util/replace_file.h"

namespace gamelogin {
std::string AutorunEntryPath(std::string_view config_folder, std::string_view value_name) {
  return std::string(config_folder) + "/autostart/" + std::string(value_name) + ".desktop";
}

std::string AutorunEntryText(std::string_view widget_program_path, std::string_view value_name) {
  const std::string exec = QuoteDesktopExecArgument(widget_program_path) + " " +
                           QuoteDesktopExecArgument(kAutorunArguments);
  return DesktopEntryFileText({{"Type", "Application"},
                               {"Version", "1.0"},
                               {"Name", std::string(value_name)},
                               {"Exec", exec},
                               {"Terminal", "false"}});
}

bool AutorunEntryLeftAlone(std::string_view entry_text, std::string_view widget_program_path) {
  const std::optional<std::string> exec = DesktopEntryExec(entry_text);
  return exec.has_value() && *exec == widget_program_path;
}

void RegisterAutorun(const std::string& config_folder, std::string_view value_name,
                     const std::string& widget_program_path) {
  constexpr std::string_view kWhere = "RegisterAutorun";
  const std::string path = AutorunEntryPath(config_folder, value_name);
  {
    std::ifstream in(path, std::ios::binary);
    const std::string current{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (AutorunEntryLeftAlone(current, widget_program_path)) {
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
          ReplaceFileContents(path, AutorunEntryText(widget_program_path, value_name), 0644);
      !written) {
    ReportFailure(kWhere, written.Error());
  }
}

}  // namespace gamelogin
