#include "ui/unreported_minimize.h"

#include <gtkmm/window.h>
// After gtkmm: Xlib's macros clash with its names.
#include <gdk/gdkx.h>

namespace gamelogin {
namespace {

constexpr const char* kNoted = "gamelogin-minimized-unreported";

bool ReportsMinimized(const Gtk::Window& window) {
  const Glib::RefPtr<const Gdk::Window> gdk = window.get_window();
  return gdk && GDK_IS_X11_WINDOW(const_cast<GdkWindow*>(gdk->gobj()));
}

bool Noted(const Gtk::Window& window) {
  return g_object_get_data(G_OBJECT(window.gobj()), kNoted) != nullptr;
}

void Forget(GtkWidget* widget);

gboolean ForgetOnFocus(GtkWidget* widget, GdkEvent*, gpointer) {
  Forget(widget);
  return FALSE;
}

void ForgetOnUnmap(GtkWidget* widget, gpointer) {
  Forget(widget);
}

void Forget(GtkWidget* widget) {
  g_object_set_data(G_OBJECT(widget), kNoted, nullptr);
  g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(&ForgetOnFocus), nullptr);
  g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(&ForgetOnUnmap), nullptr);
}

}  // namespace

void MinimizeWindow(Gtk::Window& window) {
  window.iconify();
  if (ReportsMinimized(window) || Noted(window)) {
    return;
  }
  GtkWidget* widget = GTK_WIDGET(window.gobj());
  g_object_set_data(G_OBJECT(widget), kNoted, GINT_TO_POINTER(1));
  g_signal_connect(widget, "focus-in-event", G_CALLBACK(&ForgetOnFocus), nullptr);
  g_signal_connect(widget, "unmap", G_CALLBACK(&ForgetOnUnmap), nullptr);
}

bool IsMinimized(const Gtk::Window& window) {
  const Glib::RefPtr<const Gdk::Window> gdk = window.get_window();
  return Noted(window) ||
         (gdk && (gdk->get_state() & Gdk::WINDOW_STATE_ICONIFIED) == Gdk::WINDOW_STATE_ICONIFIED);
}

void UnminimizeWindow(Gtk::Window& window) {
  if (Noted(window) && window.get_visible()) {
    // Unmapping forgets the note.
    window.hide();
    window.show();
    return;
  }
  window.deiconify();
}

}  // namespace gamelogin
