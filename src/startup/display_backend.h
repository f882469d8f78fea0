// Which display server the launcher's windows talk to. The skin, the login window lying on it
// and the follower that keeps them together need an X display: only there may a program place
// its own windows and shape them. A Wayland session almost always offers one (Xwayland), so
// the X11 backend is taken whenever an X display answers; the native Wayland backend only
// when none does. The choice is made before the toolkit opens its display.
#pragma once

#include <string>

#include "platform/display_facts.h"

namespace gamelogin {

enum class DisplayBackend { X11, Wayland, None };

struct BackendChoice {
  DisplayBackend Backend = DisplayBackend::None;
  // The toolkit's name for it ("x11", "wayland"); empty when there is none to open.
  std::string ToolkitName;
  // Says which backend runs and why; written to the log once the log is open.
  std::string LogLine;
};

BackendChoice ChooseDisplayBackend(const DisplayFacts& facts);

// What the windows need to know of the desktop they run on.
struct DesktopSession {
  DisplayBackend Backend = DisplayBackend::X11;
  // The session is a Wayland one: an X display there is Xwayland, whose key grabs see keys
  // only while one of its windows has the focus.
  bool Wayland = false;
  // The desktop can minimise a window and give it back (from a taskbar, a dock or an
  // overview). The tiling compositor sway has no minimised state: a window asked to
  // minimise simply stays.
  bool Minimizes = true;
};

DesktopSession DesktopSessionOf(const DisplayFacts& facts, const BackendChoice& choice);

}  // namespace gamelogin
