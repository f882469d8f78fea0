// The tray icon trycn1 with its menu pm1. Where the session runs a StatusNotifier watcher
// (KDE Plasma, GNOME with the AppIndicator extension) the icon is a StatusNotifier item;
// elsewhere it is the XEmbed icon of the older system trays. On a desktop with neither the
// icon simply never shows: IconShown() tells, so that hiding the launcher never leaves the
// player without a way back.
#pragma once

#include <giomm/actiongroup.h>
#include <gtkmm/menu.h>
#include <gtkmm/menuitem.h>
#include <gtkmm/separatormenuitem.h>

#include <string>

#include "login/tray_policy.h"

typedef struct _GtkStatusIcon GtkStatusIcon;
typedef struct _AppIndicator AppIndicator;

namespace gamelogin {

struct AppIndicatorLibrary;

class LauncherTray {
 public:
  // The menu's items (reload, show/hide, cache cleaner, hosts file, quit) run the launcher's
  // `actions`, with the interface texts as captions and F5 and F9 as shortcut texts; the
  // icon's double-click runs show/hide. The icon is the windows' default icon (the
  // launcher's own picture); without one the theme's game icon stands in. A StatusNotifier
  // host loads the picture from a file, which is written into `icon_folder` (the launcher's
  // private folder). The icon is put into the tray once the main loop runs: finding the
  // tray asks the display server and the session bus, which would otherwise delay the login
  // page.
  LauncherTray(Glib::RefPtr<Gio::ActionGroup> actions, std::string icon_folder);
  ~LauncherTray();
  LauncherTray(const LauncherTray&) = delete;
  LauncherTray& operator=(const LauncherTray&) = delete;

  // The hint shown over the icon.
  void SetHint(const std::string& hint);
  // Whether the icon is on screen now: the StatusNotifier item registered with the watcher,
  // or the XEmbed icon docked in a tray.
  bool IconShown() const;

 private:
  void FindTray();
  void CreateIcon(TrayKind kind);
  void CreateStatusNotifierItem(const AppIndicatorLibrary& library);
  void CreateXEmbedIcon();
  // Writes the picture for a StatusNotifier host; false when it cannot.
  bool WriteIconFile(const std::string& name) const;

  Glib::RefPtr<Gio::ActionGroup> actions_;
  std::string icon_folder_;
  std::string hint_;
  sigc::connection icon_pending_;
  unsigned watch_ = 0;
  bool created_ = false;
  AppIndicator* indicator_ = nullptr;
  bool indicator_connected_ = false;
  GtkStatusIcon* trycn1_ = nullptr;
  Gtk::Menu pm1_;
  Gtk::MenuItem mniNreloadweb_;
  Gtk::MenuItem mniNShowHide_;
  Gtk::MenuItem mniNclear_;
  Gtk::MenuItem mniHOSTS1_;
  Gtk::SeparatorMenuItem N2_;
  Gtk::MenuItem Nclose_;
};

}  // namespace gamelogin
