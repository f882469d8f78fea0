/*
 * Hands the command line to RunLauncher and returns its result as exit code.
 */
#include "app/launcher_entry.h"

int main(int argc, char** argv) {
  return gamelogin::RunLauncher(argc, argv);
}
