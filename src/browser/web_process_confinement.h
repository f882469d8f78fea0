// Whether the engine's web process really runs confined: read from what the kernel reports
// about it, so that a sandbox that silently did not start shows in the log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gamelogin {

// The engine's web process as the kernel names it (names are cut to 15 characters).
inline constexpr std::string_view kWebProcessName = "WebKitWebProces";

struct ProcessEntry {
  int Pid = 0;
  int ParentPid = 0;
  std::string Name;
};

// The processes named `name` among the descendants of `root` (its children, theirs, ...).
std::vector<int> DescendantsNamed(const std::vector<ProcessEntry>& processes, int root,
                                  std::string_view name);

struct Confinement {
  // It sees a process-id namespace of its own (its NSpid line has more than one id).
  bool OwnPidNamespace = false;
  // A seccomp filter limits its system calls (Seccomp: 2).
  bool SeccompFilter = false;
  bool Confined() const { return OwnPidNamespace && SeccompFilter; }
};

// The confinement a process's /proc/<pid>/status text shows.
Confinement ReadConfinement(std::string_view status);

// The log line about a web process with this confinement.
std::string ConfinementLine(const Confinement& confinement);

}  // namespace gamelogin
