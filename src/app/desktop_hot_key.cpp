/*
 * Gathers the facts that decide how F9 is served, binds it through the desktop portal only when
 * they call for it, and logs the route; the portal's outcome updates the same facts that
 * ReachesLauncher() reads.
 */
#include "app/desktop_hot_key.h"

#include <string>
#include <utility>

#include "log/write_log.h"
#include "startup/launcher_profile.h"

namespace gamelogin {

DesktopHotKey::DesktopHotKey(const DesktopSession& session, bool xGrab,
                             std::function<void()> showHide) {
  facts_.WaylandSession = session.Wayland;
  facts_.XGrab = xGrab;
  // Without a portal request portal_ stays null and no outcome will follow, so the route is logged
  // here.
  if (!WantsPortalShortcut(facts_)) {
    Log(HotKeyRouteLine(facts_));
    return;
  }
  // Set before the request, so that an outcome reported during the call is not overwritten.
  facts_.Portal = PortalShortcut::Asking;
  // The outcome callback captures this: the object must stay at its address while the binding can
  // still report.
  portal_ = BindGlobalShortcut(GlobalShortcutRequest{"showhide", Texts().TxtMenuShowHide, "F9"},
                               std::move(showHide),
                               [this](GlobalShortcutOutcome outcome, const std::string& detail) {
                                 switch (outcome) {
                                   case GlobalShortcutOutcome::Bound:
                                     facts_.Portal = PortalShortcut::Bound;
                                     break;
                                   case GlobalShortcutOutcome::NotOffered:
                                     facts_.Portal = PortalShortcut::NotOffered;
                                     break;
                                   case GlobalShortcutOutcome::Refused:
                                     facts_.Portal = PortalShortcut::Refused;
                                     break;
                                 }
                                 Log(HotKeyRouteLine(facts_, detail));
                               });
}

}  // namespace gamelogin
