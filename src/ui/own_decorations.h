// Windows that draw their own frame (the skinned login window, the game window's title strip)
// tell the compositor so. Without an X display, a compositor that decorates windows itself
// unless told otherwise (KWin, through its server-side decoration protocol) would add its
// own title bar and border around them.
#pragma once

#include <gtkmm/window.h>

namespace gamelogin {

// Call before the window is first shown.
void KeepOwnDecorations(Gtk::Window& window);

}  // namespace gamelogin
