// The tray icon trycn1 with its menu pm1. On a desktop without a tray the icon simply
// never shows and the launcher runs without it.
#pragma once

#include <gtkmm/menu.h>
#include <gtkmm/menuitem.h>
#include <gtkmm/separatormenuitem.h>

#include <functional>
#include <string>

typedef struct _GtkStatusIcon GtkStatusIcon;

namespace gamelogin {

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
  // theme's game icon stands in. It is put into the tray once the main loop runs: docking
  // it asks the display server for the tray, which would otherwise delay the login page.
  explicit LoginTray(TrayCommands commands);
  ~LoginTray();
  LoginTray(const LoginTray&) = delete;
  LoginTray& operator=(const LoginTray&) = delete;

  // Captions from the interface texts; F5 and F9 are shown as the items' shortcut texts.
  void SetCaptions(const std::string& reload, const std::string& showHide, const std::string& clean,
                   const std::string& hosts, const std::string& exit);
  // The hint shown over the icon.
  void SetHint(const std::string& hint);

 private:
  void CreateIcon();

  TrayCommands commands_;
  std::string hint_;
  sigc::connection iconPending_;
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
