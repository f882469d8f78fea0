/*
 * Writes launcher files through ReplaceFileContents and sets their trust mark through GIO; a
 * failed write becomes an exception, a failed mark a returned Failure.
 */
#include "platform/linux/linux_desktop_entries.h"

#include <gio/gio.h>

#include <stdexcept>

#include "util/replace_file.h"

namespace gamelogin {

void LinuxDesktopEntries::Write(const std::string& path, const std::string& text) const {
  // Desktops run a launcher file from the desktop only when it is executable.
  if (const Result<void> written = ReplaceFileContents(path, text, 0755); !written) {
    throw std::runtime_error(written.Error().Reason);
  }
}

Result<void> LinuxDesktopEntries::MarkTrusted(const std::string& path) const {
  // g_autoptr releases the file and the error on either return, so no path needs its own clean-up.
  g_autoptr(GFile) file = g_file_new_for_path(path.c_str());
  g_autoptr(GError) error = nullptr;
  if (!g_file_set_attribute_string(file, "metadata::trusted", "true", G_FILE_QUERY_INFO_NONE,
                                   nullptr, &error)) {
    return Failure{error->message};
  }
  return {};
}

}  // namespace gamelogin
