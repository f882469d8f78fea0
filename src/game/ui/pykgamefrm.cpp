#include "game/ui/pykgamefrm.h"

#include <gdkmm/cursor.h>
#include <gdkmm/display.h>
#include <glibmm/main.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/menuitem.h>
#include <gtkmm/separatormenuitem.h>

#include <exception>
#include <memory>

#include "browser/webkit/web_browser_with_ui.h"
#include "game/game_placement_store.h"
#include "game/ui/skin_picture.h"
#include "game/window_manager_command.h"
#include "log/handler_errors.h"
#include "log/write_log.h"
#include "platform/clock.h"
#include "platform/program_start.h"
#include "session/game_session.h"
#include "ui/current_monitors.h"
#include "ui/launcher_commands_ui.h"
#include "ui/open_outside.h"
#include "ui/own_decorations.h"
#include "ui/unreported_minimize.h"
#include "util/monitor_placement.h"

namespace gamelogin {
namespace {

// Form design values.
constexpr int kDesignWidth = 1024;
// The design size, 1024 by 600, is only a starting value: the first show replaces it with the
// bounds that PlaceWindow picks.
constexpr int kDesignHeight = 600;

// Background RGB(28,26,22); title text bold, 11 pixels, RGB(184,152,91).
constexpr const char* kStyle =
    "window.pykgamefrm { background-color: #1c1a16; }\n"
    "#stlbr_title { color: #b8985b; font-weight: bold; font-size: 11px;"
    " font-family: Tahoma, sans-serif; }\n";

// The names are CSS cursor names. Null means no cursor of its own, and on_motion_notify_event then
// clears the one set before.
const char* CursorName(FrameHit hit) {
  switch (hit) {
    case FrameHit::Left:
      return "w-resize";
    case FrameHit::Right:
      return "e-resize";
    case FrameHit::Top:
      return "n-resize";
    case FrameHit::Bottom:
      return "s-resize";
    case FrameHit::TopLeft:
      return "nw-resize";
    case FrameHit::TopRight:
      return "ne-resize";
    case FrameHit::BottomLeft:
      return "sw-resize";
    case FrameHit::BottomRight:
      return "se-resize";
    case FrameHit::Default:
      break;
  }
  return nullptr;
}

// Default has no edge and would come out as south-east, so callers must rule it out first, as
// FormPressed does.
Gdk::WindowEdge EdgeOf(FrameHit hit) {
  switch (hit) {
    case FrameHit::Left:
      return Gdk::WINDOW_EDGE_WEST;
    case FrameHit::Right:
      return Gdk::WINDOW_EDGE_EAST;
    case FrameHit::Top:
      return Gdk::WINDOW_EDGE_NORTH;
    case FrameHit::Bottom:
      return Gdk::WINDOW_EDGE_SOUTH;
    case FrameHit::TopLeft:
      return Gdk::WINDOW_EDGE_NORTH_WEST;
    case FrameHit::TopRight:
      return Gdk::WINDOW_EDGE_NORTH_EAST;
    case FrameHit::BottomLeft:
      return Gdk::WINDOW_EDGE_SOUTH_WEST;
    case FrameHit::BottomRight:
    case FrameHit::Default:
      break;
  }
  return Gdk::WINDOW_EDGE_SOUTH_EAST;
}

// Pop-ups the game page does not steer the launcher with open in the user's browser.
void OpenInDefaultBrowser(const std::string& url) {
  OpenOutside("game NewWindow open", url);
}

}  // namespace

Tpykgamefrm::Tpykgamefrm(GameFormContext context, GameWindowHooks hooks)
    : profile_(context.Profile),
      session_(context.Session),
      param_file_(std::move(context.ParamFile)),
      helper_(std::move(context.Helper)),
      hooks_(std::move(hooks)),
      browsers_(context.Browsers),
      places_itself_(context.PlacesItself),
      smgbtnmenu(TitleGlyph::Menu, context.Resources, "", kTitleButtonSize),
      smgbtntuopan(TitleGlyph::Tray, context.Resources, "", kTitleButtonSize),
      smgbtnmin(TitleGlyph::Minimize, context.Resources, "mini", kTitleButtonSize),
      smgbtnmax(TitleGlyph::Maximize, context.Resources, "", kTitleButtonSize),
      smgbtnhuifu(TitleGlyph::Restore, context.Resources, "", kTitleButtonSize),
      smgbtnclose(TitleGlyph::Close, context.Resources, "close", kTitleButtonSize) {
  FormCreate(context.Resources);
}

// Bounds still waiting to settle are written now, and the timer, whose callback holds this
// object's address, is stopped.
Tpykgamefrm::~Tpykgamefrm() {
  WritePlacement(/*closing=*/true);
}

void Tpykgamefrm::FormCreate(const ResourceSource& resources) {
  set_name("pykgamefrm");
  get_style_context()->add_class("pykgamefrm");
  auto css = Gtk::CssProvider::create();
  css->load_from_data(kStyle);
  Gtk::StyleContext::add_provider_for_screen(get_screen(), css,
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  set_decorated(false);
  KeepOwnDecorations(*this);
  set_default_size(kDesignWidth, kDesignHeight);
  set_size_request(kGameMinWidth, kGameMinHeight);
  add_events(Gdk::POINTER_MOTION_MASK | Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK);
  frame_.MovedNormal(Rect{0, 0, kDesignWidth, kDesignHeight});

  set_title(profile_.GameTitle);
  stlbr_title.set_name("stlbr_title");
  stlbr_title.set_text(profile_.GameTitle);
  stlbr_title.set_xalign(0);
  stlbr_title.set_yalign(0.5);
  stlbr_title.set_ellipsize(Pango::ELLIPSIZE_END);

  if (auto icon = LoadSkinPicture(resources, "icon", kTitleIconSize)) {
    titleimage.set(icon);
  }
  titleimage.set_size_request(kTitleIconSize, kTitleIconSize);

  const Rect label = TitleLabelBounds();
  stlbr_title.set_size_request(label.Width, label.Height);
  form_.put(titleimage, 0, 0);
  form_.put(stlbr_title, label.Left, label.Top);

  for (TitleButton* button :
       {&smgbtnmenu, &smgbtntuopan, &smgbtnmin, &smgbtnmax, &smgbtnhuifu, &smgbtnclose}) {
    form_.put(*button, 0, kTitleButtonTop);
  }
  add(form_);
  form_.show_all();
  ShowMaximizedButtons(false);

  smgbtntuopan.set_tooltip_text(Texts().TxtMenuHotKey);
  smgbtnmenu.signal_mouse_up().connect(sigc::mem_fun(*this, &Tpykgamefrm::smgbtnmenuMouseUp));
  smgbtntuopan.signal_clicked().connect(sigc::mem_fun(*this, &Tpykgamefrm::smgbtntuopanClick));
  smgbtnmin.signal_clicked().connect(sigc::mem_fun(*this, &Tpykgamefrm::smgbtnminClick));
  smgbtnmax.signal_clicked().connect(sigc::mem_fun(*this, &Tpykgamefrm::smgbtnmaxClick));
  smgbtnhuifu.signal_clicked().connect(sigc::mem_fun(*this, &Tpykgamefrm::smgbtnhuifuClick));
  smgbtnclose.signal_clicked().connect(sigc::mem_fun(*this, &Tpykgamefrm::smgbtncloseClick));
  BuildMenu();

  // Presses that neither the page nor a button took: the frame's edges and corners resize
  // the window, a double-click on the title toggles maximise, a drag moves the window.
  press_gesture_ = Gtk::GestureMultiPress::create(*this);
  press_gesture_->set_button(0);
  press_gesture_->signal_pressed().connect(sigc::mem_fun(*this, &Tpykgamefrm::FormPressed));
  drag_gesture_ = Gtk::GestureDrag::create(*this);
  drag_gesture_->set_button(0);
  drag_gesture_->signal_drag_update().connect(sigc::mem_fun(*this, &Tpykgamefrm::DragUpdate));

  LayoutGameWindow();
}

void Tpykgamefrm::BuildMenu() {
  // The launcher's commands are the launcher's actions, found through the window the menu
  // is attached to (the composition root inserts them there); resetting the window is the
  // window's own.
  pm1.attach_to_widget(*this);
  const auto add_command = [this](LauncherCommand command) {
    auto* item = Gtk::manage(new Gtk::MenuItem());
    BindCommandItem(*item, command);
    pm1.append(*item);
  };
  add_command(LauncherCommand::Reload);
  add_command(LauncherCommand::ShowHide);
  add_command(LauncherCommand::CleanCache);
  add_command(LauncherCommand::Hosts);
  pm1.append(*Gtk::manage(new Gtk::SeparatorMenuItem()));
  auto* reset = Gtk::manage(new Gtk::MenuItem(Texts().TxtMenuResetWindow));
  reset->signal_activate().connect(sigc::mem_fun(*this, &Tpykgamefrm::mniNresetwinClick));
  pm1.append(*reset);
  pm1.append(*Gtk::manage(new Gtk::SeparatorMenuItem()));
  add_command(LauncherCommand::Quit);
  pm1.show_all();
}

// ---- Showing, placement and layout

void Tpykgamefrm::ShowGame() {
  show();
}

void Tpykgamefrm::HideGame() {
  hide();
}

void Tpykgamefrm::on_show() {
  // A page shown anew may hold no picture (the engine drops a hidden page's one): drawn
  // during a load, it would hold up the game's start.
  GamePage().HoldLoadsUntilDrawn();
  if (!session_.GamePlaced) {
    PlaceWindow(true);
    frame_.MovedNormal(frame_.Bounds(), /*first_show=*/true);
    NavigateGame(game_url_);
    session_.GamePlaced = true;
  }
  Gtk::Window::on_show();
  FocusGame();
}

void Tpykgamefrm::PlaceWindow(bool useSaved) {
  MoveGame(PlacementBounds(useSaved));
}

Rect Tpykgamefrm::PlacementBounds(bool useSaved) const {
  return gamelogin::PlaceWindow(useSaved, CurrentMonitors(), PlacedBounds(), param_file_);
}

// Records the bounds in frame_ at once instead of waiting for the configure event, so the layout
// below already works with the new size.
void Tpykgamefrm::MoveGame(const Rect& bounds) {
  MoveWindowTo(bounds);
  // The window is at normal bounds now, whatever it was before.
  frame_.MovedNormal(bounds);
  ShowMaximizedButtons(false);
  LayoutGameWindow();
  queue_draw();
}

WebBrowser& Tpykgamefrm::GameBrowser() {
  return GamePage();
}

TWebBrowserWithUI& Tpykgamefrm::GamePage() {
  if (wbrwsrwth_game != nullptr) {
    return *wbrwsrwth_game;
  }
  // Related to the login view: one web process serves both pages.
  wbrwsrwth_game = Gtk::manage(new TWebBrowserWithUI(browsers_, /*related=*/true));
  // The game's movie will want the Flash player's module: decompressed meanwhile.
  browsers_.PrefetchFlashPlayer();
  form_.put(*wbrwsrwth_game, 0, 0);
  PlaceGamePage();
  wbrwsrwth_game->show();
  controller_ = std::make_unique<GamePageController>(*wbrwsrwth_game, profile_, Texts(), helper_,
                                                     static_cast<GamePageHost&>(*this), session_,
                                                     frame_, TickCount);
  wbrwsrwth_game->SetExternalOpener(OpenInDefaultBrowser, TickCount);
  return *wbrwsrwth_game;
}

void Tpykgamefrm::PlaceGamePage() {
  if (wbrwsrwth_game == nullptr) {
    return;
  }
  form_.move(*wbrwsrwth_game, browser_rect_.Left, browser_rect_.Top);
  wbrwsrwth_game->set_size_request(std::max(1, browser_rect_.Width),
                                   std::max(1, browser_rect_.Height));
}

void Tpykgamefrm::LayoutGameWindow() {
  const GameWindowLayout layout =
      gamelogin::LayoutGameWindow(frame_.Bounds().Width, frame_.Bounds().Height);
  browser_rect_ = layout.Browser;
  title_rect_ = layout.TitleRect;
  PlaceGamePage();
  form_.move(smgbtnclose, layout.CloseLeft, kTitleButtonTop);
  form_.move(smgbtnmax, layout.MaxLeft, kTitleButtonTop);
  form_.move(smgbtnhuifu, layout.RestoreLeft, kTitleButtonTop);
  form_.move(smgbtnmin, layout.MinLeft, kTitleButtonTop);
  form_.move(smgbtntuopan, layout.TrayLeft, kTitleButtonTop);
  form_.move(smgbtnmenu, layout.MenuLeft, kTitleButtonTop);
  // The label keeps its design width but never runs under the buttons.
  const Rect label = TitleLabelBounds();
  stlbr_title.set_size_request(
      std::max(1,
               std::min(label.Width, layout.TitleRect.Left + layout.TitleRect.Width - label.Left)),
      label.Height);
  queue_draw();
}

void Tpykgamefrm::FocusGame() {
  // Focusing is a courtesy; the page works without it.
  ContainHandlerErrors("game focus", [this] {
    if (wbrwsrwth_game != nullptr) {
      wbrwsrwth_game->SetFocus();
    }
  });
}

bool Tpykgamefrm::on_configure_event(GdkEventConfigure* event) {
  const bool handled = Gtk::Window::on_configure_event(event);
  int left = frame_.Bounds().Left;
  int top = frame_.Bounds().Top;
  // Without an X display the window never learns where the compositor put it (the toolkit
  // says 0,0): the place stays the one it was given, so that a stored place survives.
  if (places_itself_) {
    get_position(left, top);
  }
  if (frame_.Reported(Rect{left, top, event->width, event->height})) {
    FormResize();
  }
  return handled;
}

void Tpykgamefrm::FormResize() {
  LayoutGameWindow();
  // A Wayland compositor answers a maximise with the new size and state at once, and the
  // size is dispatched before the state event: the display's own state says already that
  // these are a maximised window's bounds, which are no placement to store.
  const Glib::RefPtr<Gdk::Window> window = get_window();
  const bool display_maximized =
      window && (window->get_state() & (Gdk::WINDOW_STATE_MAXIMIZED |
                                        Gdk::WINDOW_STATE_FULLSCREEN)) != Gdk::WindowState(0);
  if (!frame_.ShouldSave(session_.GamePlaced) || display_maximized) {
    return;
  }
  placement_.Changed(frame_.Bounds(), TickCount());
  if (!placement_timer_.connected()) {
    placement_timer_ = Glib::signal_timeout().connect(
        [this] {
          WritePlacement(/*closing=*/false);
          return placement_.Pending();
        },
        SettlingPlacement::kSettleMs / 4);
  }
}

void Tpykgamefrm::WritePlacement(bool closing) {
  const std::optional<Rect> bounds = closing ? placement_.Flush() : placement_.Due(TickCount());
  if (closing) {
    placement_timer_.disconnect();
  }
  if (!bounds) {
    return;
  }
  if (const Result<void> saved = SaveGamePlacement(param_file_, *bounds); !saved) {
    ReportFailure("game placement", saved.Error());
  }
}

bool Tpykgamefrm::on_window_state_event(GdkEventWindowState* event) {
  // Pairs the old flags from frame_ with the new ones from the event, so it has to be built before
  // the setters below overwrite the old ones. Full screen counts as maximised.
  const WindowStateChange change{
      frame_.Iconified(),
      (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0,
      frame_.ExternallyMaximized(),
      (event->new_window_state & (GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN)) != 0,
      frame_.Maximized(),
  };
  frame_.SetIconified(change.Iconified);
  // A window manager may maximise the window on its own; such bounds are no placement to
  // remember either.
  frame_.SetExternallyMaximized(change.Maximized);
  const bool handled = Gtk::Window::on_window_state_event(event);
  const WindowManagerCommand command = CommandOfStateChange(change);
  if (command.MinimizeApplication) {
    MinimizeApplication();
  }
  if (command.PlaceWindow) {
    PlaceWindow(true);
  }
  // The test asks only whether the optional holds an order. One holding false still acts and
  // brings the maximise button back; an empty one leaves the buttons alone.
  if (command.ShowMaximized) {
    ShowMaximizedButtons(*command.ShowMaximized);
    LayoutGameWindow();
  }
  if (command.FocusGame) {
    FocusGame();
  }
  return handled;
}

bool Tpykgamefrm::on_focus_in_event(GdkEventFocus* event) {
  const bool handled = Gtk::Window::on_focus_in_event(event);
  FocusGame();
  return handled;
}

bool Tpykgamefrm::on_delete_event(GdkEventAny*) {
  // Closing the game window ends the program, without a question.
  WritePlacement(/*closing=*/true);
  hide();
  // gtk_main_quit may only be called while a main loop runs; level 0 means there is none.
  if (gtk_main_level() > 0) {
    gtk_main_quit();
  }
  // Returning true keeps GTK from destroying the window, whose lifetime belongs to the C++ object.
  return true;
}

// Before the first show frame_ holds only the design rectangle, which says nothing about the
// monitor, so no bounds are given.
std::optional<Rect> Tpykgamefrm::PlacedBounds() const {
  if (!session_.GamePlaced) {
    return std::nullopt;
  }
  return frame_.Bounds();
}

// A key typed into the game page belongs to the page alone. The window's own key handling
// (accelerators, mnemonics, focus and default-widget bindings) would otherwise run before
// the page, and again when the engine hands back a key the page left unused; the page
// sees each key once either way, but the window must not act on it.
bool Tpykgamefrm::KeyForPage(GdkEventKey* event) {
  // The focus may sit on a widget inside the browser, so descendants count as the page too.
  const Gtk::Widget* focus = get_focus();
  if (wbrwsrwth_game == nullptr || focus == nullptr ||
      (focus != wbrwsrwth_game && !focus->is_ancestor(*wbrwsrwth_game))) {
    return false;
  }
  // The result is ignored on purpose: even a key the page did not use counts as handled, which
  // keeps the base class from acting on it.
  gtk_window_propagate_key_event(gobj(), event);
  return true;
}

bool Tpykgamefrm::on_key_press_event(GdkEventKey* event) {
  return KeyForPage(event) || Gtk::Window::on_key_press_event(event);
}

bool Tpykgamefrm::on_key_release_event(GdkEventKey* event) {
  return KeyForPage(event) || Gtk::Window::on_key_release_event(event);
}

ScreenMetrics Tpykgamefrm::Screen() const {
  // The monitor the window is on, with its work area: a second monitor lies at an offset,
  // and panels at the top or the left move the usable area's corner.
  return ScreenOf(MonitorOf(CurrentMonitors(), PlacedBounds()));
}

void Tpykgamefrm::MoveWindowTo(const Rect& bounds) {
  const int width = std::max(kGameMinWidth, bounds.Width);
  const int height = std::max(kGameMinHeight, bounds.Height);
  // A shown window is moved and sized in one request: window managers keep a window that
  // fits on the work area inside it, and a move judged with the old size would leave a
  // window that shrinks back from the whole work area in its corner. The toolkit's own
  // requests that follow ask for the same.
  if (const Glib::RefPtr<Gdk::Window> window = get_window(); window && get_mapped()) {
    window->move_resize(bounds.Left, bounds.Top, width, height);
  }
  move(bounds.Left, bounds.Top);
  resize(width, height);
}

// The two buttons exclude each other, so exactly one is set visible.
void Tpykgamefrm::ShowMaximizedButtons(bool maximized) {
  smgbtnmax.set_visible(!maximized);
  smgbtnhuifu.set_visible(maximized);
}

// ---- Frame: resizing, dragging, double-click

bool Tpykgamefrm::on_motion_notify_event(GdkEventMotion* event) {
  const FrameHit hit = HitTest(event->x, event->y);
  if (hit != cursor_hit_ && get_window()) {
    cursor_hit_ = hit;
    const char* name = CursorName(hit);
    get_window()->set_cursor(name ? Gdk::Cursor::create(get_display(), name)
                                  : Glib::RefPtr<Gdk::Cursor>());
  }
  return Gtk::Window::on_motion_notify_event(event);
}

// Coordinates are cut to whole pixels, 5.9 to 5. Cursor, press and drag all ask here, so they
// agree on where the frame ends.
FrameHit Tpykgamefrm::HitTest(double x, double y) const {
  return HitTestGameFrame(static_cast<int32_t>(x), static_cast<int32_t>(y), get_allocated_width(),
                          get_allocated_height(), frame_.ShownMaximized(), session_.FixedSizeMode);
}

void Tpykgamefrm::FormPressed(int press_count, double x, double y) {
  if (press_gesture_->get_current_button() != GDK_BUTTON_PRIMARY || !get_window()) {
    return;
  }
  const FrameHit hit = HitTest(x, y);
  if (hit != FrameHit::Default) {
    press_gesture_->set_state(Gtk::EVENT_SEQUENCE_CLAIMED);
    int root_x = 0;
    int root_y = 0;
    get_window()->get_root_coords(static_cast<int>(x), static_cast<int>(y), root_x, root_y);
    begin_resize_drag(EdgeOf(hit), GDK_BUTTON_PRIMARY, root_x, root_y,
                      gtk_get_current_event_time());
    return;
  }
  // A double-click in the title strip toggles maximise and restore; on the frame's edges
  // it is a press on the frame, not on the title.
  if (TitlePressToggles(title_rect_, static_cast<int32_t>(x), static_cast<int32_t>(y),
                        press_count)) {
    if (frame_.ShownMaximized()) {
      smgbtnhuifuClick();
    } else {
      smgbtnmaxClick();
    }
  }
}

void Tpykgamefrm::DragUpdate(double offset_x, double offset_y) {
  double start_x = 0;
  double start_y = 0;
  if (!drag_gesture_->get_start_point(start_x, start_y)) {
    return;
  }
  // Only past the drag threshold, so that a double-click on the title still arrives.
  if (!drag_check_threshold(0, 0, static_cast<int>(offset_x), static_cast<int>(offset_y))) {
    return;
  }
  const bool on_page =
      RectHolds(browser_rect_, static_cast<int32_t>(start_x), static_cast<int32_t>(start_y));
  if (on_page || HitTest(start_x, start_y) != FrameHit::Default ||
      !CanDragGameWindow(frame_.ShownMaximized(), session_.FixedSizeMode) || !get_window()) {
    drag_gesture_->set_state(Gtk::EVENT_SEQUENCE_DENIED);
    return;
  }
  drag_gesture_->set_state(Gtk::EVENT_SEQUENCE_CLAIMED);
  int root_x = 0;
  int root_y = 0;
  get_window()->get_root_coords(static_cast<int>(start_x), static_cast<int>(start_y), root_x,
                                root_y);
  begin_move_drag(static_cast<int>(drag_gesture_->get_current_button()), root_x, root_y,
                  gtk_get_current_event_time());
  drag_gesture_->reset();
}

// ---- Maximise, restore, minimise

void Tpykgamefrm::MaximizeWindow() {
  if (!places_itself_) {
    // Without an X display the window can neither move itself nor learn where the panels
    // are: the compositor maximises it into the work area, and the state change that
    // follows shows the restore button; restore goes back through the compositor too.
    maximize();
    return;
  }
  if (const std::optional<Rect> bounds = frame_.Maximize(Screen())) {
    MoveWindowTo(*bounds);
  }
}

void Tpykgamefrm::RestoreWindow() {
  if (const std::optional<Rect> bounds = frame_.Restore()) {
    MoveWindowTo(*bounds);
  }
}

void Tpykgamefrm::SysMaximize() {
  FocusGame();
  MaximizeWindow();
}

void Tpykgamefrm::MinimizeApplication() {
  for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
    if (window->get_visible()) {
      MinimizeWindow(*window);
    }
  }
}

void Tpykgamefrm::smgbtnmaxClick() {
  // Changes frame_ first, because LayoutGameWindow below reads the size from it.
  MaximizeWindow();
  show();
  ShowMaximizedButtons(true);
  LayoutGameWindow();
}

void Tpykgamefrm::smgbtnhuifuClick() {
  if (frame_.ExternallyMaximized()) {
    // Maximised by the window manager: it restores the window, and the state change that
    // follows places it.
    unmaximize();
    return;
  }
  RestoreWindow();
  show();
  ShowMaximizedButtons(false);
  LayoutGameWindow();
}

void Tpykgamefrm::smgbtnminClick() {
  MinimizeApplication();
}

void Tpykgamefrm::smgbtntuopanClick() {
  RunLauncherCommand(*this, LauncherCommand::ShowHide);
}

void Tpykgamefrm::smgbtncloseClick() {
  RunLauncherCommand(*this, CloseButtonCommand(profile_));
}

void Tpykgamefrm::smgbtnmenuMouseUp(GdkEventButton* event) {
  // Under the button, from its lower-left corner. The button has a window of its own, and
  // the rectangle is given in it: anchored at the widget, the toolkit would add the
  // button's place in its parent to a rectangle already inside the button, and the menu
  // would open that far to the right (pushed back against the screen's edge, or refused by
  // a compositor as lying outside the window).
  const Gdk::Rectangle button(0, 0, smgbtnmenu.get_allocated_width(),
                              smgbtnmenu.get_allocated_height());
  pm1.popup_at_rect(smgbtnmenu.get_window(), button, Gdk::GRAVITY_SOUTH_WEST,
                    Gdk::GRAVITY_NORTH_WEST, reinterpret_cast<GdkEvent*>(event));
}

void Tpykgamefrm::mniNresetwinClick() {
  // False leaves the saved placement out of the choice, which is what sets this apart from the
  // first show.
  PlaceWindow(false);
}

// ---- The game page

void Tpykgamefrm::NavigateGame(const std::string& url) {
  game_url_ = url;
  TWebBrowserWithUI& page = GamePage();
  page.SetSilent(true);
  page.SetChrome({.ScrollBars = false, .ContextMenu = true, .Border = false});
  page.Navigate(url);
}

// Sets both texts: the window's title is what the desktop shows, for instance in a task list, and
// the label is what the player sees in the undecorated window.
void Tpykgamefrm::SetGameTitle(const std::string& title) {
  set_title(title);
  stlbr_title.set_text(title);
}

// ---- What the game page asks of the windows

void Tpykgamefrm::Log(const std::string& line) {
  // Without the qualification the call would find this method and recurse without end.
  gamelogin::Log(line);
}

void Tpykgamefrm::Debug(const std::string& line) {
  // The line goes in as an argument, so a percent sign in it is not read as a format.
  g_debug("%s", line.c_str());
}

void Tpykgamefrm::ReturnToLogin() {
  if (hooks_.ReturnToLogin) {
    hooks_.ReturnToLogin();
  }
}

void Tpykgamefrm::StartServerInfo(const std::string& zone_id) {
  if (hooks_.StartServerInfo) {
    hooks_.StartServerInfo(zone_id);
  }
}

void Tpykgamefrm::SetTrayHint(const std::string& hint) {
  if (hooks_.SetTrayHint) {
    hooks_.SetTrayHint(hint);
  }
}

void Tpykgamefrm::RestartHelper(const ProgramLaunch& launch, std::function<void()> ended) {
  // A failed start is not logged: the page asks again with its next command.
  if (!StartWatchedProgram(launch, ended)) {
    ended();
  }
}

}  // namespace gamelogin
