/*
 * Decides from the session type, the X grab and the portal's state how F9 gets to the launcher,
 * and words the result for people to read. JudgeBindAnswer turns the portal's answer into a state
 * and a detail text, the two things HotKeyRouteLine needs to describe a bound or refused shortcut.
 */
#include "game/hot_key_route.h"

namespace gamelogin {

bool WantsPortalShortcut(const HotKeyFacts& facts) {
  return facts.WaylandSession && facts.Portal == PortalShortcut::NotAsked;
}

bool HotKeyReachesLauncher(const HotKeyFacts& facts) {
  if (facts.Portal == PortalShortcut::Bound) {
    return true;
  }
  // In a Wayland session the grab works only while a launcher window has the focus, so it does not
  // count as global.
  return facts.XGrab && !facts.WaylandSession;
}

// A grab rules this out even under Wayland, where HotKeyReachesLauncher may be false, since it
// still delivers F9 to a focused launcher window.
bool HotKeyFromKeyPresses(const HotKeyFacts& facts) {
  return !facts.XGrab && facts.Portal != PortalShortcut::Bound;
}

PortalBindJudgement JudgeBindAnswer(const std::vector<BoundShortcut>& bound,
                                    const std::string& id) {
  // One matching id is enough, whatever else was bound.
  for (const BoundShortcut& shortcut : bound) {
    if (shortcut.Id == id) {
      return PortalBindJudgement{PortalShortcut::Bound, shortcut.TriggerDescription};
    }
  }
  return PortalBindJudgement{PortalShortcut::Refused, bound.empty()
                                                          ? "it bound no shortcut"
                                                          : "it bound other shortcuts only"};
}

std::string HotKeyRouteLine(const HotKeyFacts& facts, const std::string& detail) {
  if (!facts.WaylandSession) {
    return facts.XGrab ? "F9: X key grab"
                       : "F9: no global hot key, pressed in a launcher window only";
  }
  const std::string focus_only = facts.XGrab ? "X key grab while a launcher window has the focus"
                                             : "pressed in a launcher window only";
  switch (facts.Portal) {
    case PortalShortcut::Bound:
      return "F9: desktop portal global shortcut" +
             (detail.empty() ? std::string() : " (bound to " + detail + ")") +
             std::string(facts.XGrab ? ", and the X key grab while a launcher window has "
                                       "the focus"
                                     : "");
    case PortalShortcut::NotOffered:
      return "F9: " + focus_only + " (the desktop portal offers no global shortcuts)";
    case PortalShortcut::Refused:
      return "F9: " + focus_only + " (the desktop portal refused the global shortcut" +
             (detail.empty() ? "" : ": " + detail) + ")";
    // With no answer from the portal yet, the line names just the route that works without it.
    case PortalShortcut::NotAsked:
    case PortalShortcut::Asking:
      break;
  }
  return "F9: " + focus_only;
}

}  // namespace gamelogin
