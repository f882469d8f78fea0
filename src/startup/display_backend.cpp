/*
 * Decides from a set of display facts whether to use X11 or Wayland, and words the log line that
 * gives the reason. ChooseDisplayBackend lets a usable GDK_BACKEND entry win and otherwise applies
 * the launcher's own order of preference. ChoiceNeedsXAnswer runs that whole decision twice, so it
 * stays in step with changed rules. The functions work on their arguments alone and keep no state.
 */
#include "startup/display_backend.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace gamelogin {
namespace {

// Empty parts are kept: "" gives one empty part and "a," gives "a" and "". For the last part, min
// turns npos into the list's size, so start becomes size + 1 and the loop ends.
std::vector<std::string> SplitAt(const std::string& list, char separator) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (start <= list.size()) {
    const std::string::size_type end = std::min(list.find(separator, start), list.size());
    parts.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Compares whole entries and minds case: "ubuntu:GNOME" names GNOME, "GNOME-Classic" alone does
// not.
bool NamesDesktop(const std::string& list, const std::string& name) {
  const std::vector<std::string> names = SplitAt(list, ':');
  return std::find(names.begin(), names.end(), name) != names.end();
}

const char* DesktopName(KnownDesktop desktop) {
  switch (desktop) {
    case KnownDesktop::Gnome:
      return "GNOME";
    case KnownDesktop::Plasma:
      return "KDE Plasma";
    case KnownDesktop::Sway:
      return "sway";
    case KnownDesktop::Other:
      break;
  }
  return "";
}

// The log line has to end with ")", because ChooseDisplayBackend may insert a further reason just
// before its last character.
BackendChoice X11Choice(const std::string& why) {
  return BackendChoice{DisplayBackend::X11, "x11", "display backend: x11 (" + why + ")"};
}

BackendChoice WaylandChoice(const std::string& why) {
  return BackendChoice{DisplayBackend::Wayland, "wayland",
                       "display backend: wayland (" + why + ")"};
}

// GDK_BACKEND as the toolkit reads it: a comma-separated list tried in order, where "*"
// stands for any backend (the launcher's own choice then). The first named backend the
// session offers is taken; names it does not offer are passed over.
std::optional<BackendChoice> PlayersChoice(const DisplayFacts& facts) {
  // With "wayland,x11", no Wayland display and a reachable X display, the first entry is passed
  // over and X11 is taken. An empty request yields one empty name, which matches nothing.
  for (const std::string& name : SplitAt(facts.RequestedBackend, ',')) {
    if (name == "*") {
      return std::nullopt;
    }
    if (name == "x11" && facts.XReachable) {
      return X11Choice("GDK_BACKEND=" + facts.RequestedBackend + ", X display " + facts.XDisplay);
    }
    if (name == "wayland" && !facts.WaylandDisplay.empty()) {
      return WaylandChoice("GDK_BACKEND=" + facts.RequestedBackend + ", Wayland display " +
                           facts.WaylandDisplay);
    }
  }
  return std::nullopt;
}

BackendChoice LaunchersChoice(const DisplayFacts& facts, DisplayUse use) {
  // Comes before the Wayland rule, so the widget gets an X11 window even in a Wayland session:
  // WindowOfClassExists searches X11 windows only.
  if (use == DisplayUse::DesktopWidget && facts.XReachable) {
    return X11Choice("X display " + facts.XDisplay +
                     ", where the next start finds the desktop widget by its window");
  }
  const KnownDesktop desktop = KnownDesktopOf(facts);
  if (IsWaylandSession(facts) && !facts.WaylandDisplay.empty() && desktop != KnownDesktop::Other) {
    // sway picks a floating window by its rectangle in either form: there the native form
    // loses nothing, and is drawn sharp where the output is scaled.
    const char* why = desktop == KnownDesktop::Sway
                          ? ": X windows gain nothing there, and scaled outputs blur them"
                          : ": clicks on the skin's transparent parts reach what lies below";
    return WaylandChoice(std::string("Wayland session of ") + DesktopName(desktop) + " on " +
                         facts.WaylandDisplay + why);
  }
  // A Wayland session on an unrecognised desktop lands here too, and prefers X while it answers.
  if (facts.XReachable) {
    return X11Choice(
        "X display " + facts.XDisplay +
        (IsWaylandSession(facts) ? ", in a Wayland session of a desktop not tried" : ""));
  }
  // X is known to be unreachable by now, so a named X display can only be one that did not answer.
  if (!facts.WaylandDisplay.empty()) {
    const std::string why = facts.XDisplay.empty()
                                ? "no X display"
                                : "X display " + facts.XDisplay + " does not answer";
    return WaylandChoice(why + ", Wayland display " + facts.WaylandDisplay);
  }
  BackendChoice none;
  none.LogLine = facts.XDisplay.empty() ? "display backend: none (no X or Wayland display)"
                                        : "display backend: none (X display " + facts.XDisplay +
                                              " does not answer, no Wayland display)";
  return none;
}

}  // namespace

KnownDesktop KnownDesktopOf(const DisplayFacts& facts) {
  // Tested first, so a sway socket decides even when the desktop list names KDE or GNOME.
  if (!facts.SwaySocket.empty() || NamesDesktop(facts.CurrentDesktop, "sway")) {
    return KnownDesktop::Sway;
  }
  if (NamesDesktop(facts.CurrentDesktop, "KDE")) {
    return KnownDesktop::Plasma;
  }
  if (NamesDesktop(facts.CurrentDesktop, "GNOME")) {
    return KnownDesktop::Gnome;
  }
  return KnownDesktop::Other;
}

bool IsWaylandSession(const DisplayFacts& facts) {
  // A stated session type outranks the display: "x11" with a Wayland display set is still no
  // Wayland session.
  if (!facts.SessionType.empty()) {
    return facts.SessionType == "wayland";
  }
  return !facts.WaylandDisplay.empty();
}

bool ChoiceNeedsXAnswer(const DisplayFacts& facts, DisplayUse use) {
  if (facts.XDisplay.empty()) {
    return false;
  }
  // The incoming XReachable is overwritten in both copies, so this can be asked before X has been
  // tried. On GNOME under Wayland with no GDK_BACKEND, the desktop widget gets X11 or Wayland
  // depending on the answer, hence true; other uses get Wayland both times, hence false.
  DisplayFacts answering = facts;
  answering.XReachable = true;
  DisplayFacts silent = facts;
  silent.XReachable = false;
  return ChooseDisplayBackend(answering, use).Backend != ChooseDisplayBackend(silent, use).Backend;
}

BackendChoice ChooseDisplayBackend(const DisplayFacts& facts, DisplayUse use) {
  if (std::optional<BackendChoice> asked = PlayersChoice(facts)) {
    return *asked;
  }
  BackendChoice choice = LaunchersChoice(facts, use);
  const std::vector<std::string> asked = SplitAt(facts.RequestedBackend, ',');
  const bool any_allowed = std::find(asked.begin(), asked.end(), "*") != asked.end();
  // A "*" anywhere in the request permits the launcher's own choice, so nothing is reported as not
  // offered.
  if (!facts.RequestedBackend.empty() && !any_allowed && choice.Backend != DisplayBackend::None) {
    // Said inside the parentheses: the toolkit was asked for what the session cannot give.
    choice.LogLine.insert(choice.LogLine.size() - 1,
                          ", GDK_BACKEND=" + facts.RequestedBackend + " not offered here");
  }
  return choice;
}

DesktopSession DesktopSessionOf(const DisplayFacts& facts, const BackendChoice& choice) {
  const bool sway = KnownDesktopOf(facts) == KnownDesktop::Sway;
  // Wider than IsWaylandSession: a Wayland display counts here even when the session type says
  // "x11", and whichever backend was chosen.
  return DesktopSession{choice.Backend,
                        !facts.WaylandDisplay.empty() || facts.SessionType == "wayland", !sway,
                        !sway};
}

}  // namespace gamelogin
