/*
 * The constructor decides once whether the desktop portal is needed for F9 and, if so, sends the
 * request. The answer comes through a callback that updates facts_, which both queries in the
 * header read, so their results can change after construction.
 */
#include "app/desktop_hot_key.h"

#include <string>
#include <utility>
#include <vector>

#include "log/write_log.h"
#include "startup/launcher_profile.h"

namespace gamelogin {
namespace {

// Sent in the request and looked up again in the answer, so both must use the same id.
constexpr const char* kShortcutId = "showhide";

}  // namespace

DesktopHotKey::DesktopHotKey(const DesktopSession& session, bool x_grab,
                             std::function<void()> show_hide) {
  facts_.WaylandSession = session.Wayland;
  facts_.XGrab = x_grab;
  // On this path portal_ stays null and show_hide is dropped unused.
  if (!WantsPortalShortcut(facts_)) {
    Log(HotKeyRouteLine(facts_));
    return;
  }
  // Set before the request: set afterwards, it would overwrite an answer given during the call.
  facts_.Portal = PortalShortcut::Asking;
  const GlobalShortcutRequest request{kShortcutId, Texts().TxtMenuShowHide, "F9"};
  // The answer callback keeps this, so the object must stay at its address while an answer can
  // still come.
  portal_ = BindGlobalShortcut(request, std::move(show_hide),
                               [this](GlobalShortcutOutcome outcome, const std::string& detail,
                                      const std::vector<BoundShortcut>& bound) {
                                 std::string why = detail;
                                 switch (outcome) {
                                   case GlobalShortcutOutcome::Bound: {
                                     // A Bound outcome is not final: the returned list is judged
                                     // for kShortcutId, and that judgement supplies both state and
                                     // detail.
                                     const PortalBindJudgement judged =
                                         JudgeBindAnswer(bound, kShortcutId);
                                     facts_.Portal = judged.Portal;
                                     why = judged.Detail;
                                     break;
                                   }
                                   case GlobalShortcutOutcome::NotOffered:
                                     facts_.Portal = PortalShortcut::NotOffered;
                                     break;
                                   case GlobalShortcutOutcome::Refused:
                                     facts_.Portal = PortalShortcut::Refused;
                                     break;
                                 }
                                 Log(HotKeyRouteLine(facts_, why));
                               });
}

}  // namespace gamelogin
