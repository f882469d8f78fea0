// Tclearfrm: the cache cleaner, a small modal dialog. After the player has typed "YES" and
// pressed its button it removes the browser's cached resources, the Flash player's shared
// objects and the DNS cache (the browser's cache records through the engine, the rest
// through a script that runs on its own). Its input field also answers a few maintenance
// words. The decisions are the core's; this class shows them and carries them out.
#pragma once

#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/textview.h>
#include <gtkmm/window.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/web_browser.h"
#include "game/debug_keys.h"
#include "maintenance/cache_clean.h"
#include "platform/detached_process.h"
#include "session/game_session.h"
#include "session/game_window_api.h"

namespace gamelogin {

// What the cache cleaner reaches in the rest of the launcher; everything pointed to
// outlives the dialog.
struct ClearFormServices {
  DebugKeys* Keys = nullptr;
  const GameSession* Session = nullptr;
  GameWindowApi* Game = nullptr;
  Gtk::Window* Login = nullptr;
  WebBrowser* LoginBrowser = nullptr;
  // Opens the hosts file as the tray's item does (mniHOSTS1Click).
  std::function<void()> OpenHosts;
  // The launcher's temporary folder (with its trailing "/") and its state file.
  std::string TempFolder;
  std::string ParamFile;
  // What the cleaning script works on: the browser's cache folder and the home folder.
  std::string BrowserCacheFolder;
  std::string HomeFolder;
  // Removes the browser's cache records; the outcome comes back on the main loop.
  std::function<void(std::function<void(const BrowserCacheOutcome&)>)> ClearBrowserCache;
  // Removes the Flash player's shared objects kept in the pages' storage; it reports to
  // the log by itself.
  std::function<void()> ClearFlashSharedObjects;
  // Starts the cleaning script without waiting for it.
  std::function<DetachedStart(const ProgramLaunch&)> StartScript;
};

class Tclearfrm : public Gtk::Window {
 public:
  // Runs FormCreate; the dialog stays hidden until ShowModal.
  explicit Tclearfrm(ClearFormServices services);
  Tclearfrm(const Tclearfrm&) = delete;
  Tclearfrm& operator=(const Tclearfrm&) = delete;

  // Shows the dialog modally above `owner` (may be null).
  void ShowModal(Gtk::Window* owner);

 private:
  void FormCreate();
  void FormShow();
  void edtYesChange();
  void btnclearClick();

  void SavePageSource(WebBrowser& browser, const char* path);
  void PlaceGameWindow();
  void OpenTempFolder();
  // The rest of the cleaning once the browser's cache records are gone.
  void FinishCleaning(const CleanChoice& choice, const std::string& script_path,
                      const BrowserCacheOutcome& outcome);
  void AddLogLines(const std::vector<std::string>& lines);

  void on_show() override;
  bool on_delete_event(GdkEventAny* event) override;

  ClearFormServices services_;
  Gtk::Fixed form_;
  Gtk::CheckButton chkclearIE;
  Gtk::CheckButton chkclearFlash;
  Gtk::Label lblHitt;
  Gtk::Entry edtYes;
  Gtk::Button btnclear;
  Gtk::ScrolledWindow mmoLogFrame_;
  Gtk::TextView mmoLog;
  // Answers that arrive after the dialog is gone find this expired.
  std::shared_ptr<Tclearfrm*> self_ = std::make_shared<Tclearfrm*>(this);
};

}  // namespace gamelogin
