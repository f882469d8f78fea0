#include "util/path.h"

#include <cstdlib>

namespace gamelogin {

std::string WithoutTrailingSlashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') {
    path.remove_suffix(1);
  }
  return std::string(path);
}

std::string ParentFolder(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) {
    return {};
  }
  // Without the special case "/a" would give an empty text, which means no folder.
  return slash == 0 ? "/" : std::string(path.substr(0, slash));
}

std::string FolderWithSlash(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string FileNameOf(std::string_view path) {
  // A path ending in a slash gives an empty name.
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string LinuxProgramName(std::string_view windows_name) {
  if (windows_name.ends_with(".exe")) {
    windows_name.remove_suffix(4);
  }
  return std::string(windows_name);
}

std::string UserConfigFolderOf(std::string_view home) {
  // An empty or relative value falls through to the home folder.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
    return config;
  }
  return std::string(home) + "/.config";
}

}  // namespace gamelogin
