// The process-wide exception handler: an exception that escapes a handler of the main loop
// is logged as "AppException:<what>" and dropped, and the launcher goes on.
#pragma once

namespace gamelogin {

// Puts the handler in front of glibmm's, which would end the process.
void InstallAppException();

}  // namespace gamelogin
