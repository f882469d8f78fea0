// GtkStatusIcon is deprecated, yet it is the one XEmbed tray icon GTK 3 offers; this file
// alone is compiled with the deprecation warnings silenced.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include "app/launcher_tray.h"

#include <gdk/gdkx.h>
#include <gio/gio.h>
#include <glibmm/main.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "app/app_indicator_library.h"
#include "desktop_identity.h"
#include "log/write_log.h"
#include "ui/launcher_commands_ui.h"
#include "util/replace_file.h"

namespace gamelogin {
namespace {

constexpr const char* kStatusNotifierWatcher = "org.kde.StatusNotifierWatcher";
constexpr const char* kIndicatorId = "gamelogin";
constexpr const char* kIconName = "gamelogin-tray";

// A session bus the launcher can reach without starting one of its own (GIO would start a
// private bus for the X display otherwise, which would outlive the launcher).
bool SessionBusKnown() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) {
    return true;
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  return runtime != nullptr && std::filesystem::exists(std::string(runtime) + "/bus", error);
}

// The installed icon (the desktop entry's), when the icon theme has it: a tray host then
// draws it at the size it needs from the theme instead of scaling one picture.
bool InstalledIconFound() {
  return gtk_icon_theme_has_icon(gtk_icon_theme_get_default(),
                                 std::string(kDesktopAppId).c_str()) != FALSE;
}

}  // namespace

LauncherTray::LauncherTray(Glib::RefPtr<Gio::ActionGroup> actions, std::string icon_folder)
    : actions_(std::move(actions)), icon_folder_(std::move(icon_folder)) {
  // The menu has no window to find the actions through: the group goes into the menu.
  pm1_.insert_action_group(std::string(kLauncherActionGroup), actions_);
  for (Gtk::MenuItem* item : {&mniNreloadweb_, &mniNShowHide_, &mniNclear_, &mniHOSTS1_,
                              static_cast<Gtk::MenuItem*>(&N2_), &Nclose_}) {
    pm1_.append(*item);
  }
  BindCommandItem(mniNreloadweb_, LauncherCommand::Reload);
  BindCommandItem(mniNShowHide_, LauncherCommand::ShowHide);
  BindCommandItem(mniNclear_, LauncherCommand::CleanCache);
  BindCommandItem(mniHOSTS1_, LauncherCommand::Hosts);
  BindCommandItem(Nclose_, LauncherCommand::Quit);
  pm1_.show_all();
  icon_pending_ = Glib::signal_idle().connect([this] {
    FindTray();
    return false;
  });
}

void LauncherTray::FindTray() {
  if (!SessionBusKnown()) {
    CreateIcon(ChooseTrayKind(false));
    return;
  }
  // The watcher's owner is looked up on the bus; the first answer picks the kind.
  watch_ = g_bus_watch_name(
      G_BUS_TYPE_SESSION, kStatusNotifierWatcher, G_BUS_NAME_WATCHER_FLAGS_NONE,
      +[](GDBusConnection*, const gchar*, const gchar*, gpointer self) {
        static_cast<LauncherTray*>(self)->CreateIcon(ChooseTrayKind(true));
      },
      +[](GDBusConnection*, const gchar*, gpointer self) {
        static_cast<LauncherTray*>(self)->CreateIcon(ChooseTrayKind(false));
      },
      this, nullptr);
}

void LauncherTray::CreateIcon(TrayKind kind) {
  // Later comings and goings of the watcher are the StatusNotifier library's business: it
  // registers again, or falls back to an XEmbed icon of its own.
  if (created_) {
    return;
  }
  created_ = true;
  if (kind == TrayKind::StatusNotifier) {
    // Without the StatusNotifier library the icon is the one a session without a watcher
    // gets.
    const Result<AppIndicatorLibrary>& library = LoadLibraryOnce<AppIndicatorLibrary>();
    if (library) {
      CreateStatusNotifierItem(*library);
      return;
    }
    Log("tray: no StatusNotifier item (" + library.Error().Reason + ")");
  }
  CreateXEmbedIcon();
}

bool LauncherTray::WriteIconFile(const std::string& name) const {
  GList* icons = gtk_window_get_default_icon_list();
  if (icons == nullptr || icon_folder_.empty()) {
    g_list_free(icons);
    return false;
  }
  gchar* buffer = nullptr;
  gsize size = 0;
  const bool encoded = gdk_pixbuf_save_to_buffer(GDK_PIXBUF(icons->data), &buffer, &size, "png",
                                                 nullptr, nullptr) != FALSE;
  g_list_free(icons);
  bool written = false;
  if (encoded) {
    written = static_cast<bool>(
        ReplaceFileContents(icon_folder_ + name + ".png", std::string_view(buffer, size), 0600));
  }
  g_free(buffer);
  return written;
}

void LauncherTray::CreateStatusNotifierItem(const AppIndicatorLibrary& library) {
  Log("tray: StatusNotifier item");
  const bool installed = InstalledIconFound();
  const bool own_picture = !installed && WriteIconFile(kIconName);
  const std::string icon =
      installed ? std::string(kDesktopAppId) : own_picture ? kIconName : "applications-games";
  indicator_ = library.New(kIndicatorId, icon.c_str(), APP_INDICATOR_CATEGORY_APPLICATION_STATUS);
  if (own_picture) {
    library.SetIconThemePath(indicator_, icon_folder_.c_str());
  }
  g_signal_connect(indicator_, APP_INDICATOR_SIGNAL_CONNECTION_CHANGED,
                   G_CALLBACK(+[](AppIndicator*, gboolean connected, gpointer self) {
                     static_cast<LauncherTray*>(self)->indicator_connected_ = connected != FALSE;
                   }),
                   this);
  // The hosts open the menu on a click; the middle button shows or hides the launcher, as a
  // double-click on the XEmbed icon does.
  library.SetMenu(indicator_, pm1_.gobj());
  library.SetSecondaryActivateTarget(indicator_, GTK_WIDGET(mniNShowHide_.gobj()));
  if (!hint_.empty()) {
    library.SetTitle(indicator_, hint_.c_str());
  }
  library.SetStatus(indicator_, APP_INDICATOR_STATUS_ACTIVE);
}

void LauncherTray::CreateXEmbedIcon() {
  if (!GDK_IS_X11_DISPLAY(gdk_display_get_default())) {
    Log("tray: none (no StatusNotifier watcher, and the XEmbed tray needs an X display)");
    return;
  }
  Log("tray: XEmbed icon");
  if (InstalledIconFound()) {
    trycn1_ = gtk_status_icon_new_from_icon_name(std::string(kDesktopAppId).c_str());
  } else {
    GList* icons = gtk_window_get_default_icon_list();
    trycn1_ = icons != nullptr ? gtk_status_icon_new_from_pixbuf(GDK_PIXBUF(icons->data))
                               : gtk_status_icon_new_from_icon_name("applications-games");
    g_list_free(icons);
  }
  if (!hint_.empty()) {
    gtk_status_icon_set_tooltip_text(trycn1_, hint_.c_str());
  }
  gtk_status_icon_set_visible(trycn1_, TRUE);
  g_signal_connect(
      trycn1_, "button-press-event",
      G_CALLBACK(+[](GtkStatusIcon*, GdkEventButton* event, gpointer self) -> gboolean {
        if (event->type == GDK_2BUTTON_PRESS && event->button == 1) {
          static_cast<LauncherTray*>(self)->actions_->activate_action(
              std::string(ActionName(LauncherCommand::ShowHide)));
          return TRUE;
        }
        return FALSE;
      }),
      this);
  g_signal_connect(trycn1_, "popup-menu",
                   G_CALLBACK(+[](GtkStatusIcon*, guint, guint, gpointer self) {
                     static_cast<LauncherTray*>(self)->pm1_.popup_at_pointer(nullptr);
                   }),
                   this);
}

bool LauncherTray::IconShown() const {
  if (indicator_ != nullptr) {
    return indicator_connected_;
  }
  return trycn1_ != nullptr && gtk_status_icon_is_embedded(trycn1_) != FALSE;
}

LauncherTray::~LauncherTray() {
  icon_pending_.disconnect();
  if (watch_ != 0) {
    g_bus_unwatch_name(watch_);
  }
  if (indicator_ != nullptr) {
    g_signal_handlers_disconnect_by_data(indicator_, this);
    // An indicator exists only once its library has been loaded.
    LoadLibraryOnce<AppIndicatorLibrary>()->SetStatus(indicator_, APP_INDICATOR_STATUS_PASSIVE);
    g_object_unref(indicator_);
  }
  if (trycn1_ != nullptr) {
    g_signal_handlers_disconnect_by_data(trycn1_, this);
    gtk_status_icon_set_visible(trycn1_, FALSE);
    g_object_unref(trycn1_);
  }
}

void LauncherTray::SetHint(const std::string& hint) {
  hint_ = hint;
  if (trycn1_ != nullptr) {
    gtk_status_icon_set_tooltip_text(trycn1_, hint.c_str());
  }
  if (indicator_ != nullptr) {
    LoadLibraryOnce<AppIndicatorLibrary>()->SetTitle(indicator_, hint.c_str());
  }
}

}  // namespace gamelogin
