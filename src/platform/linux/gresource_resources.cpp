#include "platform/linux/gresource_resources.h"

#include <gio/gio.h>

#include "util/text.h"

namespace gamelogin {
namespace {

constexpr char kFolder[] = "/gamelogin/";

// GResource paths are case-sensitive while resource names are not, so the stored name is
// looked up among the folder's entries. Entries ending in "/" are sub-folders, never a
// resource; a name holding "/" therefore matches nothing and cannot reach outside.
std::optional<std::string> StoredName(std::string_view name) {
  if (name.empty()) {
    return std::nullopt;
  }
  char** children = g_resources_enumerate_children(kFolder, G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  if (children == nullptr) {
    return std::nullopt;
  }
  std::optional<std::string> found;
  for (char** child = children; *child != nullptr; ++child) {
    const std::string_view entry(*child);
    if (entry.back() != '/' && EqualsIgnoreCase(entry, name)) {
      found = std::string(entry);
      break;
    }
  }
  g_strfreev(children);
  return found;
}

}  // namespace

std::optional<std::string> GResourceResources::Find(std::string_view name) const {
  const std::optional<std::string> stored = StoredName(name);
  if (!stored) {
    return std::nullopt;
  }
  const std::string path = kFolder + *stored;
  GBytes* bytes = g_resources_lookup_data(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  if (bytes == nullptr) {
    return std::nullopt;
  }
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  std::string result(data == nullptr ? "" : std::string(data, size));
  g_bytes_unref(bytes);
  return result;
}

}  // namespace gamelogin
