/*
 * Opens an address and turns a failure into a report, so callers get no result.
 */
#include "ui/open_outside.h"

#include "log/handler_errors.h"
#include "platform/program_start.h"

namespace gamelogin {

void OpenOutside(std::string_view where, const std::string& uri) {
  if (const Result<void> opened = OpenWithDefaultHandler(uri); !opened) {
    ReportFailure(where, opened.Error());
  }
}

}  // namespace gamelogin
