/*
 * Registers the widget to start at log-on. RegisterAutorun reads the entry already on disk, keeps
 * it when its Exec is the bare program path, and otherwise builds a new text and writes it through
 * ReplaceFileContents. Failures end in the log here, so the caller has no result to check.
 */
#include "widget/autorun_entry.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "log/handler_errors.h"
#include "util/desktop_entry_syntax.h"
#include "util/replace_file.h"
#include "util/text.h"

namespace gamelogin {
namespace {

constexpr std::string_view kEntryGroup = "[Desktop Entry]";

// The unescaped Exec value of the entry's main group; nullopt when it has none.
std::optional<std::string> ExecOf(std::string_view entryText) {
  std::istringstream lines{std::string(entryText)};
  std::string line;
  bool inEntryGroup = false;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (line.starts_with("[")) {
      // Another group's header switches this off again, so an Exec under "[Desktop Action x]" is
      // not taken for the main one.
      inEntryGroup = line == kEntryGroup;
      continue;
    }
    // The first "=" splits key from value, so later ones, as in "autorun=1", stay in the value.
    // The key is trimmed before comparing, so "Exec = /a/b" counts too.
    const size_t equals = line.find('=');
    if (!inEntryGroup || equals == std::string::npos ||
        TrimBlanksAndTabs(std::string_view(line).substr(0, equals)) != "Exec") {
      continue;
    }
    return UnescapeDesktopEntryValue(TrimBlanksAndTabs(std::string_view(line).substr(equals + 1)));
  }
  return std::nullopt;
}

}  // namespace

std::string AutorunEntryPath(std::string_view configFolder, std::string_view valueName) {
  return std::string(configFolder) + "/autostart/" + std::string(valueName) + ".desktop";
}

std::string AutorunEntryText(std::string_view widgetProgramPath, std::string_view valueName) {
  // Two layers are applied: each argument is quoted for the Exec syntax here, then the whole line
  // is escaped as an entry value below. ExecOf undoes only the outer one.
  const std::string exec = QuoteDesktopExecArgument(widgetProgramPath) + " " +
                           QuoteDesktopExecArgument(kAutorunArguments);
  std::string text = std::string(kEntryGroup) + "\n";
  text += "Type=Application\n";
  text += "Version=1.0\n";
  text += "Name=" + EscapeDesktopEntryValue(valueName) + "\n";
  text += "Exec=" + EscapeDesktopEntryValue(exec) + "\n";
  text += "Terminal=false\n";
  return text;
}

bool AutorunEntryLeftAlone(std::string_view entryText, std::string_view widgetProgramPath) {
  const std::optional<std::string> exec = ExecOf(entryText);
  // An entry made by AutorunEntryText also carries the arguments, so it does not match and is
  // written again at the next registration.
  return exec.has_value() && *exec == widgetProgramPath;
}

void RegisterAutorun(const std::string& configFolder, std::string_view valueName,
                     const std::string& widgetProgramPath) {
  constexpr std::string_view kWhere = "RegisterAutorun";
  const std::string path = AutorunEntryPath(configFolder, valueName);
  {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives an empty text here, which has no Exec, so the entry gets
    // written.
    const std::string current{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (AutorunEntryLeftAlone(current, widgetProgramPath)) {
      return;
    }
  }
  std::error_code error;
  // A folder that already exists is no error.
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
