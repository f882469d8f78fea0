// Which display server the launcher's windows talk to. On an X display the launcher places
// its windows itself, shapes them, keeps the login window on its skin and grabs F9 from
// the X server. Inside a Wayland session an X display is Xwayland, and the compositor
// gives every click inside an Xwayland window's rectangle to that window, whatever its
// shape: the skin's transparent parts would swallow the clicks meant for the panel, the
// tray and the programs below. On GNOME and Plasma the launcher therefore runs on the
// native Wayland backend, which hands the compositor the shape as the input region. sway
// gives a click in a floating window's rectangle to that window in either form, moves and
// places X windows no better than its own, and draws them blurry on a scaled output: the
// native backend there too. Elsewhere the launcher keeps the X display whenever one
// answers. A GDK_BACKEND that names a backend the session offers is the player's choice
// and wins. The choice is made before the toolkit opens its display.
#pragma once

#include <string>

#include "platform/display_facts.h"

namespace gamelogin {

enum class DisplayBackend { X11, Wayland, None };

// The desktops whose ways the launcher knows, from XDG_CURRENT_DESKTOP and SWAYSOCK.
enum class KnownDesktop { Gnome, Plasma, Sway, Other };

KnownDesktop KnownDesktopOf(const DisplayFacts& facts);

// The session is a Wayland one: XDG_SESSION_TYPE says so, or, where it says nothing, a
// Wayland display is named.
bool IsWaylandSession(const DisplayFacts& facts);

// What the run shows: the launcher's windows, or the desktop widget alone. The widget runs
// once per display, and the next start finds it by its X window's class: it keeps the X
// display wherever one answers.
enum class DisplayUse { LauncherWindows, DesktopWidget };

// Whether the choice depends on an X server answering on DISPLAY, so that it is worth
// connecting to it (on GNOME, the first X client starts Xwayland).
bool ChoiceNeedsXAnswer(const DisplayFacts& facts, DisplayUse use = DisplayUse::LauncherWindows);

struct BackendChoice {
  DisplayBackend Backend = DisplayBackend::None;
  // The toolkit's name for it ("x11", "wayland"); empty when there is none to open.
  std::string ToolkitName;
  // Says which backend runs and why; written to the log once the log is open.
  std::string LogLine;
};

BackendChoice ChooseDisplayBackend(const DisplayFacts& facts,
                                   DisplayUse use = DisplayUse::LauncherWindows);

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
  // A shown window stays where the program moves it. sway puts a floating X window back in
  // the middle of the screen whenever the program asks to move it, so there no window can
  // follow another: only the window manager's own drag moves a window.
  bool KeepsProgramPlacement = true;
};

DesktopSession DesktopSessionOf(const DisplayFacts& facts, const BackendChoice& choice);

}  // namespace gamelogin
