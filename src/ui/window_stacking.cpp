#include "ui/window_stacking.h"

// After gtkmm: Xlib's macros clash with its names.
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
  gdk_window_set_events(root, static_cast<GdkEventMask>(gdk_window_get_events(root) |
                                                        GDK_PROPERTY_CHANGE_MASK));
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

bool LiesAbove(const Gtk::Window& upper, const Gtk::Window& lower) {
  const GdkWindow* const upper_window = upper.get_window() ? upper.get_window()->gobj() : nullptr;
  const GdkWindow* const lower_window = lower.get_window() ? lower.get_window()->gobj() : nullptr;
  GdkScreen* const screen = gdk_screen_get_default();
  if (upper_window == nullptr || lower_window == nullptr || screen == nullptr) {
    return false;
  }
  // Bottom first; the windows of this program are the ones GDK already knows.
  GList* const stack = gdk_screen_get_window_stack(screen);
  bool lower_seen = false;
  bool above = false;
  for (GList* item = stack; item != nullptr; item = item->next) {
    if (item->data == lower_window) {
      lower_seen = true;
    } else if (item->data == upper_window) {
      above = lower_seen;
    }
  }
  g_list_free_full(stack, g_object_unref);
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
