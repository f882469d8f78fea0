// Libraries that only some features use are opened when a feature first needs them, not
// by the loader at start: every library the program file names, and every library those
// name in turn, is mapped and relocated before main() runs, although a start that only
// shows the login page never uses them.
//
// Their functions are reached through a table of typed pointers that one call fills. The
// libraries' own headers still give the types and constants; only the addresses come late.
#pragma once

#include <span>
#include <vector>

#include "util/result.h"

namespace gamelogin {

// One function to look up: its name in the library and the typed pointer that receives
// its address.
class LibraryFunction {
 public:
  template <typename Function>
  LibraryFunction(const char* name, Function*& pointer)
      : name_(name), pointer_(&pointer), store_(&Store<Function>) {}

  const char* Name() const { return name_; }
  void Bind(void* address) const { store_(pointer_, address); }

 private:
  template <typename Function>
  static void Store(void* pointer, void* address) {
    *static_cast<Function**>(pointer) = reinterpret_cast<Function*>(address);
  }

  const char* name_;
  void* pointer_;
  void (*store_)(void* pointer, void* address);
};

// Opens the library `soname` (resolving all its symbols now, keeping them out of the
// global namespace) and fills the pointer of every function. On success the library
// stays loaded for the rest of the process. On failure no pointer may be used, and the
// reason is "<soname> could not be loaded: <the loader's message>", for the library
// itself or for the first function it lacks.
Result<void> OpenLibrary(const char* soname, std::span<const LibraryFunction> functions);

// A library's table is a struct with the library's soname and one list of its functions,
// each as (member, function), from which GAMELOGIN_LIBRARY_FUNCTIONS declares the typed
// pointers and the list of names to look up, so that a function is named in one place:
//   #define FOO_FUNCTIONS(F) F(Open, foo_open) F(Close, foo_close)
//   struct FooLibrary {
//     static constexpr const char* kSoname = "libfoo.so.1";
//     GAMELOGIN_LIBRARY_FUNCTIONS(FOO_FUNCTIONS)
//   };
// The type comes from the library's header (decltype is not evaluated, so nothing links
// against the library); the name looked up is the function's own.
#define GAMELOGIN_LIBRARY_POINTER(member, function) decltype(&::function) member = nullptr;
#define GAMELOGIN_LIBRARY_NAME(member, function) {#function, member},
#define GAMELOGIN_LIBRARY_FUNCTIONS(list)                                         \
  list(GAMELOGIN_LIBRARY_POINTER)                                                 \
  std::vector<LibraryFunction> Named() { return {list(GAMELOGIN_LIBRARY_NAME)}; }

// LoadLibraryOnce<FooLibrary>() opens it once per process, from whichever thread asks
// first; every later call gives the same answer.
template <typename Library>
const Result<Library>& LoadLibraryOnce() {
  static const Result<Library> loaded = []() -> Result<Library> {
    Library library;
    if (const Result<void> opened = OpenLibrary(Library::kSoname, library.Named()); !opened) {
      return opened.Error();
    }
    return library;
  }();
  return loaded;
}

}  // namespace gamelogin
