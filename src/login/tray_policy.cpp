/*
 * Picks the tray icon's kind and how the launcher leaves the screen, purely from the facts passed
 * in. Both decisions fall back step by step and end at StayShown, so Hide is chosen only when a
 * tray icon or F9 can undo it.
 */
#include "login/tray_policy.h"

namespace gamelogin {

TrayKind ChooseTrayKind(bool status_notifier_watcher) {
  return status_notifier_watcher ? TrayKind::StatusNotifier : TrayKind::XEmbed;
}

namespace {

bool SomethingBringsItBack(const HideFacts& facts) {
  return facts.TrayIconShown || facts.HotKeyReachesLauncher;
}

constexpr const char* kNothingBringsItBack =
    "nothing could bring the launcher back (no tray icon shown, F9 does not reach the "
    "launcher)";

}  // namespace

HideDecision DecideHide(const HideFacts& facts) {
  if (SomethingBringsItBack(facts)) {
    // The default decision is Hide without a log line, since that is what was asked.
    return {};
  }
  if (facts.Minimizes) {
    return HideDecision{PutAway::Minimize,
                        std::string("hide: minimised instead, ") + kNothingBringsItBack};
  }
  return HideDecision{PutAway::StayShown,
                      std::string("hide: stays shown, the desktop cannot minimise and ") +
                          kNothingBringsItBack};
}

HideDecision DecideMinimize(const HideFacts& facts) {
  // Tested first, unlike in DecideHide: minimising needs neither tray icon nor F9.
  if (facts.Minimizes) {
    return HideDecision{PutAway::Minimize, std::nullopt};
  }
  if (SomethingBringsItBack(facts)) {
    return HideDecision{PutAway::Hide, "minimise: hidden instead, the desktop cannot minimise"};
  }
  return HideDecision{PutAway::StayShown,
                      std::string("minimise: stays shown, the desktop cannot minimise and ") +
                          kNothingBringsItBack};
}

}  // namespace gamelogin
