#include "maintenance/page_source_dump.h"

#include "log/write_log.h"
#include "util/replace_file.h"

namespace gamelogin {

bool SavePageSourceDump(const std::string& path, std::string_view html) {
  const Result<void> written = ReplaceFileContents(path, html, 0644);
  if (!written) {
    Log("page source not saved: " + written.Error().Reason);
  }
  return written.Ok();
}

}  // namespace gamelogin
