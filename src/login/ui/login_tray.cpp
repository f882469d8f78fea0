// GtkStatusIcon is deprecated, yet it is the one tray icon GTK 3 offers without extra
// libraries; this file alone is compiled with the deprecation warnings silenced.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include "login/ui/login_tray.h"

#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <gtkmm/accellabel.h>

#include <utility>

namespace gamelogin {
namespace {

// A command left unset makes its menu item do nothing; calling an empty std::function would throw
// std::bad_function_call.
void Run(const std::function<void()>& command) {
  if (command) {
    command();
  }
}

// The key is only drawn beside the caption, not bound to anything here. Key 0 leaves the item's
// shortcut text as it was.
void SetItemCaption(Gtk::MenuItem& item, const std::string& caption, guint key) {
  item.set_label(caption);
  if (auto* label = dynamic_cast<Gtk::AccelLabel*>(item.get_child()); label && key != 0) {
    label->set_accel(key, Gdk::ModifierType(0));
  }
}

}  // namespace

LoginTray::LoginTray(TrayCommands commands)
    : commands_(std::move(commands)),
      mniNreloadweb_("刷新"),
      mniNShowHide_("隐藏/显示"),
      mniNclear_("清理缓存"),
      mniHOSTS1_("打开HOSTS"),
      Nclose_(" 退出") {
  // This order is the menu's order from top to bottom. The separator is cast because a braced list
  // needs a single pointer type.
  for (Gtk::MenuItem* item : {&mniNreloadweb_, &mniNShowHide_, &mniNclear_, &mniHOSTS1_,
                              static_cast<Gtk::MenuItem*>(&N2_), &Nclose_}) {
    pm1_.append(*item);
  }
  SetItemCaption(mniNreloadweb_, "刷新", GDK_KEY_F5);
  SetItemCaption(mniNShowHide_, "隐藏/显示", GDK_KEY_F9);
  mniNreloadweb_.signal_activate().connect([this] { Run(commands_.Reload); });
  mniNShowHide_.signal_activate().connect([this] { Run(commands_.ShowHide); });
  mniNclear_.signal_activate().connect([this] { Run(commands_.Clean); });
  mniHOSTS1_.signal_activate().connect([this] { Run(commands_.Hosts); });
  Nclose_.signal_activate().connect([this] { Run(commands_.Quit); });
  pm1_.show_all();
  // Returning false makes the idle handler run once. The connection is kept so that the destructor
  // can cancel it while it still waits.
  iconPending_ = Glib::signal_idle().connect([this] {
    CreateIcon();
    return false;
  });
}

void LoginTray::CreateIcon() {
  // The caller owns the list but not the pictures in it, so only the list is freed below. Its
  // first picture becomes the icon.
  GList* icons = gtk_window_get_default_icon_list();
  trycn1_ = icons != nullptr ? gtk_status_icon_new_from_pixbuf(GDK_PIXBUF(icons->data))
                             : gtk_status_icon_new_from_icon_name("applications-games");
  g_list_free(icons);
  // A hint set before the icon existed was only stored, so it is applied now.
  if (!hint_.empty()) {
    gtk_status_icon_set_tooltip_text(trycn1_, hint_.c_str());
  }
  gtk_status_icon_set_visible(trycn1_, TRUE);
  g_signal_connect(
      trycn1_, "button-press-event",
      G_CALLBACK(+[](GtkStatusIcon*, GdkEventButton* event, gpointer self) -> gboolean {
        // GTK reports a double-click as two plain presses and then a 2BUTTON_PRESS, so ShowHide
        // runs once. Other presses return FALSE and go on to the default handling.
        if (event->type == GDK_2BUTTON_PRESS && event->button == 1) {
          Run(static_cast<LoginTray*>(self)->commands_.ShowHide);
          return TRUE;
        }
        return FALSE;
      }),
      this);
  g_signal_connect(trycn1_, "popup-menu",
                   G_CALLBACK(+[](GtkStatusIcon*, guint, guint, gpointer self) {
                     static_cast<LoginTray*>(self)->pm1_.popup_at_pointer(nullptr);
                   }),
                   this);
}

LoginTray::~LoginTray() {
  // Without this, an idle call still waiting would run CreateIcon on a destroyed object. If it
  // never ran, there is no icon to release.
  iconPending_.disconnect();
  if (trycn1_ == nullptr) {
    return;
  }
  // The handlers hold a raw pointer to this object, so they go before the reference is dropped;
  // the icon may outlive it if something else holds one.
  g_signal_handlers_disconnect_by_data(trycn1_, this);
  gtk_status_icon_set_visible(trycn1_, FALSE);
  g_object_unref(trycn1_);
}

void LoginTray::SetCaptions(const std::string& reload, const std::string& showHide,
                            const std::string& clean, const std::string& hosts,
                            const std::string& exit) {
  SetItemCaption(mniNreloadweb_, reload, GDK_KEY_F5);
  SetItemCaption(mniNShowHide_, showHide, GDK_KEY_F9);
  SetItemCaption(mniNclear_, clean, 0);
  SetItemCaption(mniHOSTS1_, hosts, 0);
  SetItemCaption(Nclose_, exit, 0);
}

void LoginTray::SetHint(const std::string& hint) {
  // Stored even without an icon, because CreateIcon reads it later.
  hint_ = hint;
  if (trycn1_ != nullptr) {
    gtk_status_icon_set_tooltip_text(trycn1_, hint.c_str());
  }
}

}  // namespace gamelogin
