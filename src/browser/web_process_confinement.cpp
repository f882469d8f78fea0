/*
 * Finds processes by name below a given one and judges a process's confinement from its status
 * text. It works only on the data passed in and reads nothing from the system itself.
 * ReadConfinement reduces the text to two flags, and ConfinementLine words them for the log.
 */
#include "browser/web_process_confinement.h"

#include <set>

namespace gamelogin {
namespace {

// The value of the status line "`key`:", blanks around it removed; empty when absent.
std::string_view StatusValue(std::string_view status, std::string_view key) {
  for (size_t start = 0; start < status.size();) {
    size_t end = status.find('\n', start);
    if (end == std::string_view::npos) {
      end = status.size();
    }
    const std::string_view line = status.substr(start, end - start);
    // The colon must follow the key at once, so "Seccomp" does not match the line
    // "Seccomp_filters:".
    if (line.size() > key.size() && line.starts_with(key) && line[key.size()] == ':') {
      std::string_view value = line.substr(key.size() + 1);
      const size_t first = value.find_first_not_of(" \t");
      if (first == std::string_view::npos) {
        return {};
      }
      value.remove_prefix(first);
      return value.substr(0, value.find_last_not_of(" \t") + 1);
    }
    start = end + 1;
  }
  return {};
}

}  // namespace

std::vector<int> DescendantsNamed(const std::vector<ProcessEntry>& processes, int root,
                                  std::string_view name) {
  std::set<int> below{root};
  // Parents may be listed after their children: repeat until nothing new is found.
  for (bool grew = true; grew;) {
    grew = false;
    for (const ProcessEntry& process : processes) {
      // insert tells whether the id was new, so a further pass needs progress and the loop ends
      // even if parent links form a circle. With root 10 and the list 30 (parent 20), 20 (parent
      // 10), the first pass finds 20, the second 30, the third nothing.
      if (below.contains(process.ParentPid) && below.insert(process.Pid).second) {
        grew = true;
      }
    }
  }
  std::vector<int> found;
  for (const ProcessEntry& process : processes) {
    if (process.Pid != root && below.contains(process.Pid) && process.Name == name) {
      found.push_back(process.Pid);
    }
  }
  return found;
}

Confinement ReadConfinement(std::string_view status) {
  Confinement confinement;
  const std::string_view ids = StatusValue(status, "NSpid");
  // The kernel writes one id per nested namespace: "4242 3" keeps a blank after trimming, "4242"
  // has none. An absent line counts as no namespace.
  confinement.OwnPidNamespace = ids.find_first_of(" \t") != std::string_view::npos;
  confinement.SeccompFilter = StatusValue(status, "Seccomp") == "2";
  return confinement;
}

std::string ConfinementLine(const Confinement& confinement) {
  if (confinement.Confined()) {
    return "web process sandboxed (own process namespace, system call filter)";
  }
  std::string missing;
  if (!confinement.OwnPidNamespace) {
    missing = "no process namespace of its own";
  }
  if (!confinement.SeccompFilter) {
    missing += std::string(missing.empty() ? "" : ", ") + "no system call filter";
  }
  return "web process not sandboxed although the sandbox is on: " + missing;
}

}  // namespace gamelogin
