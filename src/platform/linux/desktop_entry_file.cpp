#include "platform/desktop_entry_file.h"

#include <gio/gio.h>

#include <stdexcept>

#include "util/replace_file.h"

namespace gamelogin {

void WriteDesktopEntryFile(const std::string& path, const std::string& text) {
  // Desktops run a launcher file from the desktop only when it is executable.
  if (const Result<void> written = ReplaceFileContents(path, text, 0755); !written) {
    throw std::runtime_error(written.Error().Reason);
  }
}

Result<void> MarkDesktopEntryTrusted(const std::string& path) {
  g_autoptr(GFile) file = g_file_new_for_path(path.c_str());
  g_autoptr(GError) error = nullptr;
  if (!g_file_set_attribute_string(file, "metadata::trusted", "true", G_FILE_QUERY_INFO_NONE,
                                   nullptr, &error)) {
    return Failure{error->message};
  }
  return {};
}

}  // namespace gamelogin
