#include "util/shared_library.h"

#include <dlfcn.h>

#include <string>

namespace gamelogin {
namespace {

Failure NotLoaded(const char* soname, const std::string& why) {
  return {std::string(soname) + " could not be loaded: " + why};
}

}  // namespace

Result<void> OpenLibrary(const char* soname, std::span<const LibraryFunction> functions) {
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    return NotLoaded(soname, dlerror());
  }
  for (const LibraryFunction& function : functions) {
    dlerror();
    void* address = dlsym(library, function.Name());
    if (address == nullptr) {
      // A symbol whose value is null leaves no loader message, and is of no use either.
      const char* why = dlerror();
      Failure failure = NotLoaded(
          soname, why != nullptr ? why : std::string("undefined symbol: ") + function.Name());
      dlclose(library);
      return failure;
    }
    function.Bind(address);
  }
  return {};
}

}  // namespace gamelogin
