#include "ui/window_stacking.h"

// After gtkmm: Xlib's macros clash with its names.
#include <X11/Xatom.h>
#include <gdk/gdkx.h>

#include <utility>

namespace gamelogin {

WindowStackingWatch::WindowStackingWatch(std::function<void()> changed)
    : changed_(std::move(changed)) {
  GdkScreen* const screen = gdk_screen_get_default();
  GdkWindow* const root = screen != nullptr ? gdk_screen_get_root_window(screen) : nullptr;
  if (root == nullptr || !GDK_IS_X11_WINDOW(root)) {
    return;
  }
  root_ = root;
  stacking_atom_ = gdk_x11_get_xatom_by_name_for_display(gdk_window_get_display(root),
                                                         "_NET_CLIENT_LIST_STACKING");
  gdk_window_set_events(
      root, static_cast<GdkEventMask>(gdk_window_get_events(root) | GDK_PROPERTY_CHANGE_MASK));
  gdk_window_add_filter(root, &WindowStackingWatch::Filter, this);
}

WindowStackingWatch::~WindowStackingWatch() {
  if (root_ != nullptr) {
    gdk_window_remove_filter(root_, &WindowStackingWatch::Filter, this);
  }
}

GdkFilterReturn WindowStackingWatch::Filter(GdkXEvent* event, GdkEvent*, gpointer self) {
  auto* const watch = static_cast<WindowStackingWatch*>(self);
  const auto* const xevent = static_cast<const XEvent*>(event);
  if (xevent->type == PropertyNotify && xevent->xproperty.atom == watch->stacking_atom_ &&
      watch->changed_) {
    watch->changed_();
  }
  return GDK_FILTER_CONTINUE;
}

bool WindowStackingWatch::LiesAbove(const Gtk::Window& upper, const Gtk::Window& lower) const {
  const Glib::RefPtr<const Gdk::Window> upper_window = upper.get_window();
  const Glib::RefPtr<const Gdk::Window> lower_window = lower.get_window();
  if (root_ == nullptr || !upper_window || !lower_window ||
      !GDK_IS_X11_WINDOW(const_cast<GdkWindow*>(upper_window->gobj())) ||
      !GDK_IS_X11_WINDOW(const_cast<GdkWindow*>(lower_window->gobj()))) {
    return false;
  }
  // The list itself, bottom first: one request, where asking GDK for the stack would look up
  // every other program's window as well.
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(GDK_WINDOW_XDISPLAY(root_), GDK_WINDOW_XID(root_), stacking_atom_, 0,
                         G_MAXLONG, False, XA_WINDOW, &type, &format, &count, &after,
                         &data) != Success) {
    return false;
  }
  const XID upper_id = GDK_WINDOW_XID(const_cast<GdkWindow*>(upper_window->gobj()));
  const XID lower_id = GDK_WINDOW_XID(const_cast<GdkWindow*>(lower_window->gobj()));
  bool lower_seen = false;
  bool above = false;
  if (type == XA_WINDOW && format == 32) {
    const auto* const stack = reinterpret_cast<const Window*>(data);
    for (unsigned long i = 0; i < count; ++i) {
      if (stack[i] == lower_id) {
        lower_seen = true;
      } else if (stack[i] == upper_id) {
        above = lower_seen;
      }
    }
  }
  if (data != nullptr) {
    XFree(data);
  }
  return above;
}

void RestackJustAbove(Gtk::Window& window, const Gtk::Window& sibling) {
  const Glib::RefPtr<Gdk::Window> gdk = window.get_window();
  const Glib::RefPtr<const Gdk::Window> below = sibling.get_window();
  if (gdk && below) {
    // Sent to the window manager as a request to restack against the sibling.
    gdk_window_restack(gdk->gobj(), const_cast<GdkWindow*>(below->gobj()), TRUE);
  }
}

}  // namespace gamelogin
