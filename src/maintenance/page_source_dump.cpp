/*
 * Writes a page's HTML through the shared file replacement, with mode 0644.
 */
#include "maintenance/page_source_dump.h"

#include "util/replace_file.h"

namespace gamelogin {

Result<void> SavePageSourceDump(const std::string& path, std::string_view html) {
  return ReplaceFileContents(path, html, 0644);
}

}  // namespace gamelogin
