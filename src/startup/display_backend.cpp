#include "startup/display_backend.h"

#include <algorithm>

namespace gamelogin {
namespace {

std::string OverrideNote(const DisplayFacts& facts, const std::string& chosen) {
  if (facts.RequestedBackend.empty() || facts.RequestedBackend == chosen) {
    return "";
  }
  return ", GDK_BACKEND=" + facts.RequestedBackend + " replaced";
}

}  // namespace

BackendChoice ChooseDisplayBackend(const DisplayFacts& facts) {
  BackendChoice choice;
  if (facts.XReachable) {
    choice.Backend = DisplayBackend::X11;
    choice.ToolkitName = "x11";
    choice.LogLine = "display backend: x11 (X display " + facts.XDisplay +
                     OverrideNote(facts, choice.ToolkitName) + ")";
    return choice;
  }
  if (!facts.WaylandDisplay.empty()) {
    choice.Backend = DisplayBackend::Wayland;
    choice.ToolkitName = "wayland";
    const std::string why = facts.XDisplay.empty()
                                ? "no X display"
                                : "X display " + facts.XDisplay + " does not answer";
    choice.LogLine = "display backend: wayland (" + why + ", Wayland display " +
                     facts.WaylandDisplay + OverrideNote(facts, choice.ToolkitName) + ")";
    return choice;
  }
  choice.LogLine = facts.XDisplay.empty() ? "display backend: none (no X or Wayland display)"
                                          : "display backend: none (X display " + facts.XDisplay +
                                                " does not answer, no Wayland display)";
  return choice;
}

namespace {

bool NamesDesktop(const std::string& list, const std::string& name) {
  std::string::size_type start = 0;
  while (start <= list.size()) {
    const std::string::size_type end = std::min(list.find(':', start), list.size());
    if (list.compare(start, end - start, name) == 0) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

}  // namespace

DesktopSession DesktopSessionOf(const DisplayFacts& facts, const BackendChoice& choice) {
  const bool sway = !facts.SwaySocket.empty() || NamesDesktop(facts.CurrentDesktop, "sway");
  return DesktopSession{choice.Backend,
                        !facts.WaylandDisplay.empty() || facts.SessionType == "wayland", !sway};
}

}  // namespace gamelogin
