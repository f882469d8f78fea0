/*
 * Turns a caught exception or a returned Failure into one log line, with the wording kept in a
 * single helper.
 */
#include "log/handler_errors.h"

#include <exception>

#include "log/write_log.h"

namespace gamelogin {
namespace {

std::string FailureLine(std::string_view where, std::string_view reason) {
  return std::string(where) + " failed: " + std::string(reason);
}

}  // namespace

std::string HandlerFailureLine(std::string_view where) {
  try {
    // Rethrows the current exception to reach its type; with none being handled, this would end
    // the program through std::terminate.
    throw;
  } catch (const std::exception& error) {
    return FailureLine(where, error.what());
  } catch (...) {
    return FailureLine(where, "unknown error");
  }
}

void ReportHandlerError(std::string_view where) {
  Log(HandlerFailureLine(where));
}

void ReportFailure(std::string_view where, const Failure& failure) {
  Log(FailureLine(where, failure.Reason));
}

}  // namespace gamelogin
