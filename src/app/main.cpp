#include <malloc.h>

#include "app/launcher_entry.h"

int main(int argc, char** argv) {
  // glibc's allocator gives each new thread an arena of its own, up to eight per core, and
  // keeps what an arena once held. The toolkit and the browser engine start some forty
  // threads in this process, which on a machine with many cores get as many arenas, each
  // holding a little memory that no other thread can use (half a MiB together on fifteen
  // cores); none of them allocates enough to wait on a shared one. Two arenas keep that
  // part of the process's size the same whatever the core count. Set first, before any
  // thread exists; the browser's own processes keep their defaults.
  mallopt(M_ARENA_MAX, 2);
  return gamelogin::RunLauncher(argc, argv);
}
