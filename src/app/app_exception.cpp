/*
 * Rethrows the exception being handled to find its type, then logs its text.
 */
#include "app/app_exception.h"

#include <glibmm/exception.h>
#include <glibmm/exceptionhandler.h>

#include <exception>
#include <string>

#include "log/write_log.h"

namespace gamelogin {
namespace {

void AppException(const std::string& what) {
  Log("AppException:" + what);
}

}  // namespace

void InstallAppException() {
  Glib::add_exception_handler([] {
    try {
      throw;
    } catch (const std::exception& error) {
      AppException(error.what());
    } catch (const Glib::Exception& error) {
      // Glib::Exception does not derive from std::exception here; without this clause its text
      // would be logged as "unknown error".
      AppException(error.what());
    } catch (...) {
      AppException("unknown error");
    }
  });
}

}  // namespace gamelogin
