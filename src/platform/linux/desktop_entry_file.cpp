#include "platform/desktop_entry_file.h"

#include <gio/gio.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "util/replace_file.h"

namespace gamelogin {
namespace {

std::runtime_error WriteError(const std::string& path) {
  return std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
}

}  // namespace

void WriteDesktopEntryFile(const std::string& path, const std::string& text) {
  // Desktops run a launcher file from the desktop only when it is executable.
  if (!ReplaceFileContents(path, text, 0755)) {
    throw WriteError(path);
  }
}

std::optional<std::string> MarkDesktopEntryTrusted(const std::string& path) {
  GFile* file = g_file_new_for_path(path.c_str());
  GError* error = nullptr;
  g_file_set_attribute_string(file, "metadata::trusted", "true", G_FILE_QUERY_INFO_NONE, nullptr,
                              &error);
  g_object_unref(file);
  if (error == nullptr) {
    return std::nullopt;
  }
  std::string reason = error->message;
  g_error_free(error);
  return reason;
}

}  // namespace gamelogin
