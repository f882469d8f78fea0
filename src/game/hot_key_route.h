// Which way F9 reaches the launcher. On an X11 session the key grab on the X server sees F9
// wherever the focus is. Inside a Wayland session the X server is Xwayland, which is handed
// keys only while one of its windows has the focus: a hidden launcher would never see F9
// again. There the desktop portal's GlobalShortcuts, where the desktop offers it (Plasma),
// binds F9 for the launcher as well.
#pragma once

#include <string>
#include <vector>

#include "platform/global_shortcut.h"

namespace gamelogin {

// What became of asking the desktop portal for the global shortcut.
enum class PortalShortcut { NotAsked, Asking, Bound, NotOffered, Refused };

struct HotKeyFacts {
  // The session is a Wayland one (its X server, if any, is Xwayland).
  bool WaylandSession = false;
  // The X key grab of F9 is in place.
  bool XGrab = false;
  PortalShortcut Portal = PortalShortcut::NotAsked;
};

// Whether the portal is to be asked: in Wayland sessions only.
bool WantsPortalShortcut(const HotKeyFacts& facts);

// Whether F9 reaches the launcher while none of its windows has the focus.
bool HotKeyReachesLauncher(const HotKeyFacts& facts);

// Whether F9 pressed in a launcher window is to be taken as the hot key: where neither the
// X key grab nor the portal takes the key first (without an X display, or with F9 held by
// another program), the window's own key press is the only way it arrives.
bool HotKeyFromKeyPresses(const HotKeyFacts& facts);

// What the portal's answer to the binding means: bound only when it names the launcher's
// shortcut `id`; an answer that names nothing bound nothing, even without an error.
struct PortalBindJudgement {
  PortalShortcut Portal = PortalShortcut::Refused;
  // Bound: the key the desktop bound it to, as it says; refused: why.
  std::string Detail;
};
PortalBindJudgement JudgeBindAnswer(const std::vector<BoundShortcut>& bound, const std::string& id);

// The log line that says which way serves F9, once the portal has answered (or was not
// asked). `detail` tells why the portal refused, or the key it bound.
std::string HotKeyRouteLine(const HotKeyFacts& facts, const std::string& detail = "");

}  // namespace gamelogin
