// Which tray icon the launcher shows, and what "hide" does on a desktop where nothing could
// bring a hidden launcher back.
//
// Desktops show tray icons in two ways: as StatusNotifier items (KDE Plasma, and GNOME with
// the AppIndicator extension), whose session runs a StatusNotifier watcher on the session
// bus; or through the older XEmbed system tray (other X11 desktops, and Plasma's bridge).
// Stock GNOME shows neither. A launcher hidden there, with F9 unable to reach it, would be
// gone for good: "hide" then minimises, so the dock or taskbar brings it back. A desktop
// without a minimised state (sway) cannot do that either: there the launcher stays shown,
// and its minimise button hides it where something can bring it back.
#pragma once

#include <optional>
#include <string>

namespace gamelogin {

enum class TrayKind { StatusNotifier, XEmbed };

// A StatusNotifier item where the session has a watcher, the XEmbed icon otherwise.
TrayKind ChooseTrayKind(bool status_notifier_watcher);

struct HideFacts {
  // A tray icon is on screen: the StatusNotifier item registered with a watcher, or the
  // XEmbed icon docked in a tray.
  bool TrayIconShown = false;
  // F9 reaches the launcher while none of its windows has the focus.
  bool HotKeyReachesLauncher = false;
  // The desktop minimises windows and gives them back.
  bool Minimizes = true;
};

enum class PutAway { Hide, Minimize, StayShown };

struct HideDecision {
  PutAway Action = PutAway::Hide;
  // Why, when it does not do what was asked.
  std::optional<std::string> LogLine;
};

// What hiding the launcher (F9, the tray, the game window's tray button) does.
HideDecision DecideHide(const HideFacts& facts);
// What the minimise buttons do.
HideDecision DecideMinimize(const HideFacts& facts);

}  // namespace gamelogin
