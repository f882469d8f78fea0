#include "util/replace_file.h"

#include <glib.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace gamelogin {
namespace {

// GLib's temporary copy beside the file: its name, ".", and six letters or digits.
constexpr std::string_view kCopySuffix = ".XXXXXX";

// GLib's file errors read "Failed to <step> “<temporary file>”: <the system's reason>"; the
// launcher's log names the file it meant and the reason alone.
Failure FileFailure(const char* what, const std::string& path, const GError* error) {
  const std::string_view message = error->message;
  const size_t reason = message.rfind(": ");
  return {std::string(what) + " " + path + ": " +
          std::string(reason == std::string_view::npos ? message : message.substr(reason + 2))};
}

}  // namespace

Result<void> ReplaceFileContents(const std::string& path, std::string_view text, mode_t mode) {
  // CONSISTENT writes beside the file and renames over it; DURABLE flushes the copy first,
  // so a crash or a power loss leaves the old or the new content.
  g_autoptr(GError) error = nullptr;
  if (!g_file_set_contents_full(path.c_str(), text.data(), static_cast<gssize>(text.size()),
                                static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT |
                                                                   G_FILE_SET_CONTENTS_DURABLE),
                                static_cast<int>(mode), &error)) {
    return FileFailure("cannot write", path, error);
  }
  return {};
}

bool IsReplaceCopyName(std::string_view name, std::string_view file_name) {
  if (name.size() != file_name.size() + kCopySuffix.size() || !name.starts_with(file_name) ||
      name[file_name.size()] != '.') {
    return false;
  }
  for (const char c : name.substr(file_name.size() + 1)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return true;
}

Result<void> ReplaceFileWithCopy(const std::string& source, const std::string& path) {
  // The copy takes the source's permission bits, so a copied program stays runnable.
  struct stat info {};
  if (::stat(source.c_str(), &info) != 0) {
    return Failure{"cannot read " + source + ": " + std::strerror(errno)};
  }
  if (!S_ISREG(info.st_mode)) {
    return Failure{"cannot read " + source + ": " + std::strerror(EINVAL)};
  }
  g_autofree char* bytes = nullptr;
  gsize length = 0;
  g_autoptr(GError) error = nullptr;
  if (!g_file_get_contents(source.c_str(), &bytes, &length, &error)) {
    return FileFailure("cannot read", source, error);
  }
  return ReplaceFileContents(path, std::string_view(bytes, length), info.st_mode & 0777);
}

}  // namespace gamelogin
