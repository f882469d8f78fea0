/*
 * Two pure decisions, which kind of tray icon to create and whether a hide must become a minimise,
 * which then carries its reason for the log.
 */
#include "login/tray_policy.h"

namespace gamelogin {

TrayKind ChooseTrayKind(bool status_notifier_watcher) {
  return status_notifier_watcher ? TrayKind::StatusNotifier : TrayKind::XEmbed;
}

HideDecision DecideHide(const HideFacts& facts) {
  if (facts.TrayIconShown || facts.HotKeyReachesLauncher) {
    return {};
  }
  return HideDecision{
      true,
      "hide: minimised instead, nothing could bring the launcher back (no tray icon shown, "
      "F9 does not reach the launcher)"};
}

}  // namespace gamelogin
