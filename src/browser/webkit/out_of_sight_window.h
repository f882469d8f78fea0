// A window for a browser whose page must run as a shown page runs while the player never
// sees it. The engine runs a page's animation frames (and with them a Flash movie's frames)
// only while its view is drawn: a view that is never shown, or one placed outside its
// window, stops after the first frame. This window is shown, but lies wholly beyond the
// screen's top-left corner, where no screen reaches (screen coordinates start at 0), and
// is a pop-up: no window manager lists, decorates, moves or focuses it.
#pragma once

#include <gtkmm/window.h>

namespace gamelogin {

class OutOfSightWindow : public Gtk::Window {
 public:
  // The size the page sees as its viewport.
  OutOfSightWindow(int width, int height);
};

}  // namespace gamelogin
