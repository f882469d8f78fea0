#include "maintenance/page_source_dump.h"

#include <cerrno>
#include <cstring>

#include "update/write_log.h"
#include "util/replace_file.h"

namespace gamelogin {

bool SavePageSourceDump(const std::string& path, std::string_view html) {
  if (ReplaceFileContents(path, html, 0644)) {
    return true;
  }
  Log("page source not saved: " + path + ": " + std::strerror(errno));
  return false;
}

}  // namespace gamelogin
