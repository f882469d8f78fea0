// The game window: a borderless, resizable window that shows the game page, with its own
// title strip (icon, title, six buttons), edge and corner resizing, dragging by the title,
// maximise and restore, and its placement remembered in the state file. Every rule it applies
// (placement, layout, hit-testing, page rules, client commands) is decided in core; this class
// forwards the toolkit's events there and carries out the answers. The game page's own events
// go to its GamePageController, for which the window is the host.
#pragma once

#include <gtkmm/gesturedrag.h>
#include <gtkmm/gesturemultipress.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/layout.h>
#include <gtkmm/menu.h>
#include <gtkmm/window.h>

#include <memory>
#include <optional>
#include <string>

#include "game/game_frame_state.h"
#include "game/game_page_controller.h"
#include "game/game_window_geometry.h"
#include "game/settling_placement.h"
#include "game/ui/title_button.h"
#include "platform/resources.h"
#include "session/game_session.h"
#include "session/game_window_api.h"
#include "startup/launcher_profile.h"
#include "util/rect.h"

namespace gamelogin {

class BrowserContext;
class TWebBrowserWithUI;

// The launcher's parts the game window works with; all outlive the window.
struct GameFormContext {
  const LauncherProfile& Profile;
  GameSession& Session;
  const ResourceSource& Resources;
  BrowserContext& Browsers;
  // The state file, where the window's placement is kept.
  std::string ParamFile;
  // The client folder (with "/"), from which a client command restarts the resource helper.
  std::string ClientFolder;
  // The window can place itself and knows the work area (an X display); without, the
  // compositor maximises it.
  bool PlacesItself = true;
};

class Tpykgamefrm : public Gtk::Window, public GameWindowApi, private GamePageHost {
 public:
  // Created hidden; needs GTK and gtkmm initialised.
  Tpykgamefrm(GameFormContext context, LoginWindowHooks login);
  ~Tpykgamefrm() override;
  Tpykgamefrm(const Tpykgamefrm&) = delete;
  Tpykgamefrm& operator=(const Tpykgamefrm&) = delete;

  // GameWindowApi
  void SetGameUrl(const std::string& url) override { game_url_ = url; }
  std::string GameUrl() const override { return game_url_; }
  void ShowGame() override;
  void HideGame() override;
  bool GameShowing() const override { return get_visible(); }
  void NavigateGame(const std::string& url) override;
  void SetGameTitle(const std::string& title) override;
  void MoveGame(const Rect& bounds) override;
  WebBrowser& GameBrowser() override;

  // Places the window at its default bounds, or at the saved ones when `useSaved`.
  void PlaceWindow(bool useSaved);
  // Lays out the browser, the buttons and the double-click strip for the current size.
  void LayoutGameWindow() override;
  // Puts the keyboard focus into the game page.
  void FocusGame();
  void smgbtnmaxClick();
  void smgbtnhuifuClick();

 private:
  void FormCreate(const ResourceSource& resources);
  // The game browser, made with its page controller when a game first needs it: made with
  // the window, its page would be set up in the web process while that process starts and
  // the login page waits.
  TWebBrowserWithUI& GamePage();
  // Puts a game browser that is made at the browser bounds of the current layout.
  void PlaceGamePage();
  void BuildMenu();
  void on_show() override;
  bool on_configure_event(GdkEventConfigure* event) override;
  bool on_window_state_event(GdkEventWindowState* event) override;
  bool on_focus_in_event(GdkEventFocus* event) override;
  bool on_motion_notify_event(GdkEventMotion* event) override;
  bool on_delete_event(GdkEventAny* event) override;
  bool on_key_press_event(GdkEventKey* event) override;
  bool on_key_release_event(GdkEventKey* event) override;
  // Keys typed into the game page go to the page's widgets alone (see on_key_press_event).
  bool KeyForPage(GdkEventKey* event);
  void FormResize();
  // Writes the placement that has settled, or with `closing` whatever is still unwritten.
  void WritePlacement(bool closing);

  // Which resize handle of the frame a client point is on, in the current state.
  FrameHit HitTest(double x, double y) const;
  // A press on the form: resizing by the edges and corners, double-click on the title.
  void FormPressed(int press_count, double x, double y);
  // Dragging the window by the title or the form.
  void DragUpdate(double offset_x, double offset_y);

  // GamePageHost
  void Log(const std::string& line) override;
  void Debug(const std::string& line) override;
  void HideGameWindow() override { HideGame(); }
  void ReturnToLogin() override;
  void StartServerInfo(const std::string& zone_id) override;
  void SetTrayHint(const std::string& hint) override;
  ScreenMetrics Screen() const override;
  Rect PlacementBounds(bool useSaved) const override;
  void ShowGameWindow() override { show(); }
  std::string HelperExe() const override;
  void RestartHelper(const ProgramLaunch& launch, std::function<void()> ended) override;

  void smgbtnmenuMouseUp(GdkEventButton* event);
  void smgbtntuopanClick();
  void smgbtnminClick();
  void smgbtncloseClick();
  void mniNresetwinClick();

  // Window-manager style commands, done by the window itself so that they behave the same
  // with and without a window manager.
  void SysMaximize() override;
  void MaximizeWindow();
  void RestoreWindow();
  void MinimizeApplication();
  void MoveWindowTo(const Rect& bounds) override;

  void ShowMaximizedButtons(bool maximized) override;
  // The window's bounds once it has been placed; nothing before its first show.
  std::optional<Rect> PlacedBounds() const;

  const LauncherProfile& profile_;
  GameSession& session_;
  const std::string param_file_;
  const std::string client_folder_;
  const LoginWindowHooks login_;
  BrowserContext& browsers_;
  const bool places_itself_;

  Gtk::Layout form_;
  Gtk::Image titleimage;
  Gtk::Label stlbr_title;
  TitleButton smgbtnmenu;
  TitleButton smgbtntuopan;
  TitleButton smgbtnmin;
  TitleButton smgbtnmax;
  TitleButton smgbtnhuifu;
  TitleButton smgbtnclose;
  // Null until GamePage() first makes it.
  TWebBrowserWithUI* wbrwsrwth_game = nullptr;
  Gtk::Menu pm1;

  Glib::RefPtr<Gtk::GestureMultiPress> press_gesture_;
  Glib::RefPtr<Gtk::GestureDrag> drag_gesture_;

  std::string game_url_;
  // The strip in which a double-click toggles maximise and restore (client coordinates).
  Rect title_rect_;
  Rect browser_rect_;
  GameFrameState frame_;
  FrameHit cursor_hit_ = FrameHit::Default;
  SettlingPlacement placement_;
  sigc::connection placement_timer_;
  // Bound to the game browser, which it must not outlive; works on frame_.
  std::unique_ptr<GamePageController> controller_;
};

}  // namespace gamelogin
