#include "ui/own_decorations.h"

#include <gdk/gdk.h>
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif

namespace gamelogin {
namespace {

void AnnounceOwnDecorations(Gtk::Window& window) {
#ifdef GDK_WINDOWING_WAYLAND
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window.gobj()));
  if (gdk != nullptr && GDK_IS_WAYLAND_WINDOW(gdk)) {
    gdk_wayland_window_announce_csd(gdk);
  }
#else
  static_cast<void>(window);
#endif
}

}  // namespace

void KeepOwnDecorations(Gtk::Window& window) {
  // The toolkit says so only for windows with a title bar of its own making; an undecorated
  // window is left to the compositor's default. Told when the surface exists, before it is
  // first shown.
  if (window.get_realized()) {
    AnnounceOwnDecorations(window);
  }
  window.signal_realize().connect([&window] { AnnounceOwnDecorations(window); });
}

}  // namespace gamelogin
