// How a handler (a window event, a timer tick, a browser signal, a request thread) deals
// with an error it cannot pass on: the handler's work ends there, the program goes on,
// and the error leaves one log line "<where> failed: <why>". Every handler that contains
// its errors reports them through here, so they all read the same in the log.
#pragma once

#include <string>
#include <string_view>

#include "util/result.h"

namespace gamelogin {

// The log line for the exception being handled; call it inside a catch block.
std::string HandlerFailureLine(std::string_view where);

// Writes HandlerFailureLine(where) to the log; call it inside a catch block.
void ReportHandlerError(std::string_view where);

// Writes "<where> failed: <reason>" for a failed call whose caller goes on without it.
void ReportFailure(std::string_view where, const Failure& failure);

// Runs `body`; an exception it throws ends here and is reported.
template <typename Body>
void ContainHandlerErrors(std::string_view where, Body&& body) noexcept {
  try {
    body();
  } catch (...) {
    ReportHandlerError(where);
  }
}

}  // namespace gamelogin
