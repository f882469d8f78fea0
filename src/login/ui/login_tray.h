// The tray icon trycn1 with its menu pm1. Where the session runs a StatusNotifier watcher
// (KDE Plasma, GNOME with the AppIndicator extension) the icon is a StatusNotifier item;
// elsewhere it is the XEmbed icon of the older system trays. On a desktop with neither the
// icon simply never shows: IconShown() tells, so that hiding the launcher never leaves the
// player without a way back.
#pragma once

#include <gtkmm/menu.h>
#include <gtkmm/menuitem.h>
#include <gtkmm/separatormenuitem.h>

#include <functional>
#include <string>

#include "login/tray_policy.h"

typedef struct _GtkStatusIcon GtkStatusIcon;
typedef struct _AppIndicator AppIndicator;

namespace gamelogin {

struct AppIndicatorLibrary;

struct TrayCommands {
  std::function<void()> Reload;    // mniNreloadwebClick
  std::function<void()> ShowHide;  // mniNShowHideClick (also the icon's double-click)
  std::function<void()> Clean;     // mniNclearClick
  std::function<void()> Hosts;     // mniHOSTS1Click
  std::function<void()> Quit;      // NcloseClick
};

class LoginTray {
 public:
  // The icon is the windows' default icon (the launcher's own picture); without one the
  // theme's game icon stands in. A StatusNotifier host loads the picture from a file, which
  // is written into `icon_folder` (the launcher's private folder). The icon is put into the
  // tray once the main loop runs: finding the tray asks the display server and the session
  // bus, which would otherwise delay the login page.
  LoginTray(TrayCommands commands, std::string icon_folder);
  ~LoginTray();
  LoginTray(const LoginTray&) = delete;
  LoginTray& operator=(const LoginTray&) = delete;

  // Captions from the interface texts; F5 and F9 are shown as the items' shortcut texts.
  void SetCaptions(const std::string& reload, const std::string& show_hide,
                   const std::string& clean, const std::string& hosts, const std::string& exit);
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

  TrayCommands commands_;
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
