// The skin and the login window lying on it are two windows to the display server, but one
// window to the player: they stack, minimise and come back together, and another program may
// cover both. Window managers see them apart. The skin has no taskbar entry, and a window
// without one cannot be minimised on some desktops (GNOME's window manager refuses it, as
// nothing could give it back): the login window is the one the window manager minimises,
// and the skin is taken off the screen while it is, and put back when it returns.
#pragma once

namespace gamelogin {

struct SkinFamilyStep {
  // Take the skin off the screen, or put it back (on the login window's place, below it).
  bool HideSkin = false;
  bool ShowSkin = false;
  // Minimise the login window (the window manager minimised the skin on its own).
  bool MinimizeLogin = false;
  // Raise the skin and the login window on it above the other programs.
  bool Raise = false;
};

class SkinFamily {
 public:
  // The login window was minimised or given back, by the launcher or the window manager.
  // `skin_shown`: the skin is on the screen now.
  SkinFamilyStep LoginMinimized(bool minimized, bool skin_shown);
  // The window manager minimised or gave back the skin itself.
  SkinFamilyStep SkinMinimized(bool minimized);
  // The launcher hid or showed both windows itself (F9, the tray, the game): what was taken
  // off with a minimised login window is no longer owed back.
  void ShownOrHidden() { skin_owed_ = false; }

 private:
  // The skin went off the screen with the minimised login window, and comes back with it.
  bool skin_owed_ = false;
  bool login_minimized_ = false;
};

}  // namespace gamelogin
