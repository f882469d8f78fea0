#include "util/desktop_entry_syntax.h"

#include <glib.h>

namespace gamelogin {
namespace {

constexpr const char* kEntryGroup = "Desktop Entry";

}  // namespace

std::string DesktopEntryFileText(const std::vector<std::pair<std::string, std::string>>& keys) {
  g_autoptr(GKeyFile) file = g_key_file_new();
  for (const auto& [key, value] : keys) {
    g_key_file_set_string(file, kEntryGroup, key.c_str(), value.c_str());
  }
  g_autofree gchar* text = g_key_file_to_data(file, nullptr, nullptr);
  return text;
}

std::optional<std::string> DesktopEntryExec(std::string_view entry_text) {
  g_autoptr(GKeyFile) file = g_key_file_new();
  if (!g_key_file_load_from_data(file, entry_text.data(), entry_text.size(), G_KEY_FILE_NONE,
                                 nullptr)) {
    return std::nullopt;
  }
  g_autofree gchar* exec = g_key_file_get_string(file, kEntryGroup, "Exec", nullptr);
  if (exec == nullptr) {
    return std::nullopt;
  }
  return exec;
}

std::string QuoteDesktopExecArgument(std::string_view argument) {
  std::string out = "\"";
  for (const char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '%') {
      // A percent sign takes no backslash: 50% becomes "50%%".
      out += "%%";
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

}  // namespace gamelogin
