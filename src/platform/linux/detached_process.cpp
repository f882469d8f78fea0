#include "platform/detached_process.h"

#include <fcntl.h>
#include <spawn.h>

#include <csignal>
#include <cstring>
#include <vector>

extern char** environ;

namespace gamelogin {
namespace {

// Owns the two spawn descriptions, so every return path frees them.
struct SpawnSetup {
  posix_spawn_file_actions_t actions{};
  posix_spawnattr_t attributes{};
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

Failure SpawnFailure(const char* step, int error) {
  return Failure{std::string(step) + ": " + std::strerror(error)};
}

}  // namespace

DetachedStart StartDetached(const ProgramLaunch& launch) {
  if (launch.Argv.empty() || launch.Argv.front().empty()) {
    return Failure{"no program"};
  }
  SpawnSetup setup;
  int error = posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
  if (error == 0) {
    error = posix_spawn_file_actions_addopen(&setup.actions, 1, "/dev/null", O_WRONLY, 0);
  }
  if (error == 0) {
    error = posix_spawn_file_actions_adddup2(&setup.actions, 1, 2);
  }
  // Sockets, the log and other files of the launcher must not stay open in a process
  // that outlives it.
  if (error == 0) {
    error = posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3);
  }
  if (error == 0 && !launch.WorkingFolder.empty()) {
    error = posix_spawn_file_actions_addchdir_np(&setup.actions, launch.WorkingFolder.c_str());
  }
  if (error != 0) {
    return SpawnFailure("spawn file actions", error);
  }

  // A new session: the script is not ended with the launcher's terminal or process group.
  // The signal mask and an ignored SIGPIPE would otherwise be inherited from this process.
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  error = posix_spawnattr_setflags(
      &setup.attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  if (error == 0) {
    error = posix_spawnattr_setsigmask(&setup.attributes, &none);
  }
  if (error == 0) {
    error = posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
  }
  if (error != 0) {
    return SpawnFailure("spawn attributes", error);
  }

  std::vector<char*> argv;
  argv.reserve(launch.Argv.size() + 1);
  for (const std::string& argument : launch.Argv) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  pid_t pid = 0;
  error = posix_spawn(&pid, argv.front(), &setup.actions, &setup.attributes, argv.data(), environ);
  if (error != 0) {
    return SpawnFailure("posix_spawn", error);
  }
  return static_cast<int>(pid);
}

}  // namespace gamelogin
