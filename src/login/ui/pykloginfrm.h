// Tpykloginfrm: the borderless, skinned login window that hosts the operator's login page.
// It sits on the background layer TDLGBG; only its controls are part of the window (the
// shape and input regions), everything else shows and passes input to the layer below.
// Its handlers forward to the login page controller and the Flash probe and carry out what
// they decide; its buttons run the launcher's commands (src/app/launcher_commands.h).
#pragma once

#include <gtkmm/fixed.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "browser/webkit/browser_context.h"
#include "browser/webkit/out_of_sight_window.h"
#include "browser/webkit/web_browser_with_ui.h"
#include "login/background_layer.h"
#include "login/flash_probe.h"
#include "login/login_form_setup.h"
#include "login/login_page_controller.h"
#include "login/request_threads.h"
#include "login/server_info_gate.h"
#include "login/skin_family.h"
#include "login/ui/dlgbg_window.h"
#include "login/ui/png_button.h"
#include "platform/debug_channel.h"
#include "platform/resources.h"
#include "session/game_session.h"
#include "session/game_window_api.h"
#include "startup/launcher_profile.h"
#include "update/update_state.h"
#include "update/update_status.h"

namespace gamelogin {

// The launcher's parts the login window works with; all outlive the window.
struct LoginFormContext {
  const LauncherProfile& Profile;
  // What the start-up steps found: client folder, adapter addresses, layout.
  const LoginStart& Start;
  GameSession& Session;
  // The update record (the version page's server-info address).
  const UpdateState& State;
  const ResourceSource& Resources;
  DebugChannel& Debug;
  BrowserContext& Browsers;
  // The threads of the server-info requests, which end with the run.
  RequestThreads& Requests;
  // The millisecond tick clock of the load watchdog.
  std::function<uint32_t()> Ticks;
  // The running program file.
  std::string ProgramPath;
  // The skin's size, which the window takes as its own; 0 x 0 keeps the designed size.
  ImageSize SkinSize;
};

// What the login window does with the update worker. Hooks left empty do nothing.
struct LoginFormServices {
  // AutoUpdate of the command line.
  bool AutoUpdate = true;
  // Starts the update worker (first show with AutoUpdate); marks it passed otherwise.
  std::function<void()> StartUpdateWorker;
  std::function<void()> MarkUpdatePassed;
  // The worker's status as the update model has it, read by the load watchdog.
  std::function<UpdateStatus()> WorkerStatus;
  // The version label's text at the first show (later changes come through
  // SetVersionLabel).
  std::function<std::string()> VersionLabel;
  // The load watchdog has shown the login page (each time it puts the browser in place).
  std::function<void()> LoginPageShown;
};

// Windows created after the login window, handed over once they exist.
struct LoginFormPeers {
  Gtk::Window* Progress = nullptr;  // Tcheckupdate
  GameWindowApi* Game = nullptr;    // Tpykgamefrm
  // While shown, the cache cleaner stays above the login window and keeps the focus.
  Gtk::Window* CacheCleaner = nullptr;
};

class Tpykloginfrm : public Gtk::Window, private LoginPageHost, private FlashPromptHost {
 public:
  // Runs FormCreate. `background` is the background layer TDLGBG the window lies on.
  Tpykloginfrm(LoginFormContext context, LoginFormServices services, Gtk::Window& background);
  ~Tpykloginfrm() override;

  void SetPeers(const LoginFormPeers& peers) { peers_ = peers; }

  // Where no X display lets two windows lie on each other: this window draws the skin
  // below its controls itself and is dragged by it, and the background layer is never
  // shown. Call before the first show.
  void DrawSkinInside(LayerSkin skin);

  // What the game page asks of this window (the game window's hooks: back to the login
  // page, a server-info request).
  GameWindowHooks HooksForGameWindow();

  // Window operations other parts call; the launcher-wide commands (src/app) among them.
  void LoginWeb(const std::string& url);
  void BringLoginToFront();
  // Shows or hides this window with its skin.
  void SetLoginWindowsVisible(bool visible);
  // Brings this window and its skin back from minimised.
  void UnminimizeLoginWindows();
  // Ends the launcher's message loop, once.
  void EndApplication();
  // The window manager minimised the skin, or gave it back.
  void SkinMinimized(bool minimized);
  static bool ForceForegroundWindow(Gtk::Window& window);

  // The version label lblVer (the version check may confirm another version).
  void SetVersionLabel(const std::string& text);

  WebBrowser& LoginBrowser() { return *wbrwsrwth1_; }
  // The login page's widget (the message filter swallows right presses below it).
  Gtk::Widget& LoginBrowserWidget() { return *wbrwsrwth1_; }
  // The login browser's page bookkeeping (for the message filter's F5 rule).
  const LoginPageState& PageState() const { return controller_->PageState(); }

 private:
  // The window's own part of the start: size, layout, skin, tray, Flash probe, shape.
  void FormCreate(const LoginFormContext& context);
  void FormShow();
  void ApplyShape();
  void StartFlashProbe();
  // The probe browser's navigation requests (the handler keeps the form's name).
  PolicyDecision wbrwsrwthcheckflashverBeforeNavigate2(const NavigationRequest& request);
  // Carries out what the skin and the login window do as one window.
  void Apply(const SkinFamilyStep& step);
  void OpenSite(const std::string& url);

  void on_show() override;
  // Clears the window to transparent pixels below its controls (an RGBA visual); only
  // before the window is realized.
  void UseTransparentBackground();
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  bool on_button_press_event(GdkEventButton* event) override;
  bool on_delete_event(GdkEventAny* event) override;
  bool on_focus_in_event(GdkEventFocus* event) override;
  bool on_window_state_event(GdkEventWindowState* event) override;

  // LoginPageHost
  void Log(const std::string& line) override;
  void Debug(const std::string& line) override;
  bool DebugListening() const override;
  Rect LoginBrowserBounds() const override;
  void PlaceLoginBrowser(const Rect& bounds) override;
  void SetWatchdogTimer(bool enabled) override;
  void HideLoginWindows() override;
  void ShowGameWindow(const std::string& game_url) override;
  void NavigateGame(const std::string& game_url) override;
  void SetGameTitle(const std::string& title) override;
  void StartServerInfo(const std::string& zone_id) override;
  // A game start address for `zone_id` in the login page or (`login_page` false) the game page.
  void GameStartSeen(const std::string& zone_id, bool login_page);
  void ApplyServerInfoStep(const ServerInfoGate::Step& step);
  void StartProgram(const ProgramLaunch& launch) override;
  void CloseLoginWindow() override;

  // FlashPromptHost
  void SetMessageBoxShowing(bool showing) override { message_box_showing_ = showing; }
  bool AskOkCancel(const std::string& text, const std::string& caption) override;
  void OpenInDefaultBrowser(const std::string& url) override;

  const LauncherProfile& profile_;
  GameSession& session_;
  const UpdateState& state_;
  DebugChannel& debug_;
  RequestThreads& requests_;
  LoginFormServices services_;
  // The background layer, or nothing where this window draws the skin itself.
  Gtk::Window* Layer() { return skin_ ? nullptr : &background_; }
  Gtk::Window& background_;
  std::optional<LayerSkin> skin_;
  bool transparent_ = false;
  LoginFormPeers peers_;
  SkinFamily family_;
  Gtk::Fixed fixed_;
  // Holds wbrwsrwthcheckflashver_, which goes first.
  OutOfSightWindow probe_window_{97, 111};
  std::unique_ptr<TWebBrowserWithUI> wbrwsrwth1_;
  std::unique_ptr<TWebBrowserWithUI> wbrwsrwthcheckflashver_;
  Gtk::Label lblVer_;
  TPNGButton smgbtnclose_{20, 20};
  TPNGButton smgbtnmini_{20, 20};
  TPNGButton smgbtnmainweb_{78, 34};
  TPNGButton smgbtnchongzhi_{78, 34};
  TPNGButton smgbtnother_{78, 34};
  TPNGButton smgbtnkefu_{78, 34};
  TPNGButton smgbtnbbs_{78, 34};
  sigc::connection tmr1_;
  std::unique_ptr<LoginPageController> controller_;
  LoginFormLayout layout_;
  // The Flash prompt is on screen: BringLoginToFront leaves the foreground alone.
  bool message_box_showing_ = false;
  bool login_shown_ = false;
  bool closing_ = false;
  ServerInfoGate server_info_;
  // Work handed to the main loop from request threads runs only while this exists.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace gamelogin
