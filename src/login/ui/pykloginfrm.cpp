#include "login/ui/pykloginfrm.h"

#include <glibmm/main.h>
#include <glibmm/markup.h>
#include <gtk/gtk.h>
#include <gtkmm/messagedialog.h>

#include <exception>

#include "log/handler_errors.h"
#include "log/write_log.h"
#include "login/login_commands.h"
#include "login/login_load_watchdog.h"
#include "login/server_info_request.h"
#include "platform/clock.h"
#include "platform/program_start.h"
#include "ui/current_monitors.h"
#include "ui/launcher_commands_ui.h"
#include "ui/open_outside.h"
#include "ui/own_decorations.h"
#include "ui/question_icon.h"
#include "ui/run_on_main_loop.h"
#include "ui/unreported_minimize.h"
#include "util/monitor_placement.h"
#include "util/path.h"

namespace gamelogin {
namespace {

constexpr int32_t kDesignWidth = 956;
constexpr int32_t kDesignHeight = 611;

void RaiseWindow(Gtk::Window& window) {
  if (auto gdk = window.get_window()) {
    gdk->raise();
  }
}

}  // namespace

Tpykloginfrm::Tpykloginfrm(LoginFormContext context, LoginFormServices services,
                           Gtk::Window& background)
    : profile_(context.Profile),
      session_(context.Session),
      state_(context.State),
      debug_(context.Debug),
      requests_(context.Requests),
      services_(std::move(services)),
      background_(background) {
  set_decorated(false);
  KeepOwnDecorations(*this);
  set_title(profile_.LauncherTitle);
  // Fixed size: no window manager maximises or tiles it away from its skin.
  set_resizable(false);
  // Under a compositor the window is also transparent outside its controls: not every one
  // clips an X window to its shape (KWin on Wayland draws Xwayland windows whole), and the
  // skin below must show through.
  if (get_screen()->is_composited()) {
    UseTransparentBackground();
  }
  add(fixed_);
  fixed_.show();

  // The login browser is the first view of the program's browser context, so its web
  // process starts now; the probe browser shares it.
  wbrwsrwth1_ = std::make_unique<TWebBrowserWithUI>(context.Browsers, true);
  wbrwsrwth1_->SetExternalOpener(
      [](const std::string& url) { OpenOutside("login page pop-up", url); }, TickCount);
  wbrwsrwthcheckflashver_ = std::make_unique<TWebBrowserWithUI>(context.Browsers, true);

  layout_ = DesignLoginFormLayout();
  fixed_.put(*wbrwsrwth1_, layout_.Browser.Left, layout_.Browser.Top);
  wbrwsrwth1_->set_size_request(layout_.Browser.Width, layout_.Browser.Height);
  wbrwsrwth1_->show();
  // The probe lies in a window of its own beyond the screen's edge: a check page may decide
  // with a movie, and a movie runs only in a view that is drawn, which one outside the
  // login window is not.
  probe_window_.add(*wbrwsrwthcheckflashver_);

  lblVer_.set_markup(
      "<span font_family=\"SimSun\" size=\"9216\" foreground=\"#5B4A2F\">ver:1.0.0.0</span>");
  fixed_.put(lblVer_, layout_.Version.Left, layout_.Version.Top);
  lblVer_.show();
  fixed_.put(smgbtnclose_, layout_.Close.Left, layout_.Close.Top);
  smgbtnclose_.show();
  fixed_.put(smgbtnmini_, layout_.Minimize.Left, layout_.Minimize.Top);
  smgbtnmini_.show();
  fixed_.put(smgbtnmainweb_, 404, 115);
  fixed_.put(smgbtnchongzhi_, 509, 116);
  fixed_.put(smgbtnother_, 296, 116);
  fixed_.put(smgbtnkefu_, 175, 116);
  fixed_.put(smgbtnbbs_, 625, 115);

  // The launcher's commands: the composition root inserts their action group.
  smgbtnclose_.signal_clicked().connect(
      [this] { RunLauncherCommand(*this, CloseButtonCommand(profile_)); });
  smgbtnmini_.signal_clicked().connect(
      [this] { RunLauncherCommand(*this, LauncherCommand::Minimize); });
  smgbtnmainweb_.signal_clicked().connect([this] { OpenSite(profile_.HomeUrl); });
  smgbtnchongzhi_.signal_clicked().connect([this] { OpenSite(profile_.RechargeUrl); });
  smgbtnkefu_.signal_clicked().connect([this] { OpenSite(profile_.ServiceUrl); });
  smgbtnbbs_.signal_clicked().connect([this] { OpenSite(profile_.BbsUrl); });
  smgbtnother_.signal_clicked().connect([] {
    if (const Result<void> started = StartDefaultBrowser(); !started) {
      ReportFailure("default browser", started.Error());
    }
  });

  controller_ = std::make_unique<LoginPageController>(
      *wbrwsrwth1_, LoginPageContext{profile_, Texts(), FolderWithSlash(context.ProgramPath)},
      static_cast<LoginPageHost&>(*this), session_, std::move(context.Ticks),
      [this] { return services_.WorkerStatus ? services_.WorkerStatus() : UpdateStatus::Created; });

  FormCreate(context);
}

GameWindowHooks Tpykloginfrm::HooksForGameWindow() {
  GameWindowHooks hooks;
  hooks.ReturnToLogin = [this] {
    LoginWeb(profile_.LoginUrl);
    // The login window lies on its skin: the background layer comes back with it.
    SetLoginWindowsVisible(true);
  };
  hooks.StartServerInfo = [this](const std::string& zone) { GameStartSeen(zone, false); };
  return hooks;
}

Tpykloginfrm::~Tpykloginfrm() {
  tmr1_.disconnect();
  controller_.reset();
  wbrwsrwthcheckflashver_->OnNavigationRequested = nullptr;
}

void Tpykloginfrm::FormCreate(const LoginFormContext& context) {
  const ImageSize skin = context.SkinSize;
  const bool background_sized = skin.Width > 0 && skin.Height > 0;
  const int32_t width = background_sized ? skin.Width : kDesignWidth;
  const int32_t height = background_sized ? skin.Height : kDesignHeight;
  fixed_.set_size_request(width, height);
  set_default_size(width, height);
  resize(width, height);

  layout_ = context.Start.Layout;
  try {
    smgbtnclose_.LoadImages(context.Resources, "closeup", "closeover", "closedown");
    smgbtnmini_.LoadImages(context.Resources, "miniup", "miniover", "minidown");
  } catch (const std::exception& error) {
    Debug(std::string("layout and skin: ") + error.what());
    ReportHandlerError("layout and skin");
  }
  fixed_.move(*wbrwsrwth1_, layout_.Browser.Left, layout_.Browser.Top);
  wbrwsrwth1_->set_size_request(layout_.Browser.Width, layout_.Browser.Height);
  fixed_.move(lblVer_, layout_.Version.Left, layout_.Version.Top);
  lblVer_.set_visible(layout_.VersionVisible);
  fixed_.move(smgbtnclose_, layout_.Close.Left, layout_.Close.Top);
  fixed_.move(smgbtnmini_, layout_.Minimize.Left, layout_.Minimize.Top);

  for (TPNGButton* site :
       {&smgbtnmainweb_, &smgbtnkefu_, &smgbtnbbs_, &smgbtnchongzhi_, &smgbtnother_}) {
    site->hide();
  }

  controller_->SetLoginBrowserRect(layout_.Browser);

  controller_->ResetLoadAttempts();
  StartFlashProbe();
  ApplyShape();
}

void Tpykloginfrm::StartFlashProbe() {
  wbrwsrwthcheckflashver_->OnNavigationRequested = [this](const NavigationRequest& request) {
    return wbrwsrwthcheckflashverBeforeNavigate2(request);
  };
  try {
    wbrwsrwthcheckflashver_->SetSilent(true);
    wbrwsrwthcheckflashver_->Navigate(FlashCheckAddress(profile_));
  } catch (const std::exception& error) {
    Debug(std::string("flash probe: ") + error.what());
    ReportHandlerError("flash probe");
  }
  // Out of sight, yet drawn, so that the page runs as a shown page does.
  probe_window_.show_all();
  BringLoginToFront();
}

PolicyDecision Tpykloginfrm::wbrwsrwthcheckflashverBeforeNavigate2(
    const NavigationRequest& request) {
  const FlashProbeDecision decision = OnCheckFlashNavigationRequested(request, profile_, Texts());
  gamelogin::Log(decision.LogLine);
  if (decision.Prompt) {
    // The box runs its own loop; it must not run inside the browser's policy decision.
    RunOnMainLoop([this, prompt = *decision.Prompt] { RunFlashPrompt(prompt, *this); });
  }
  return decision.Cancel ? PolicyDecision::Ignore : PolicyDecision::Use;
}

void Tpykloginfrm::ApplyShape() {
  auto region = Cairo::Region::create();
  const auto add = [&region](const Gtk::Widget& widget, int left, int top) {
    if (!widget.get_visible()) {
      return;
    }
    int width = 0;
    int height = 0;
    widget.get_size_request(width, height);
    if (width > 0 && height > 0) {
      region->do_union(Cairo::RectangleInt{left, top, width, height});
    }
  };
  add(*wbrwsrwth1_, layout_.Browser.Left, layout_.Browser.Top);
  if (lblVer_.get_visible()) {
    int minimum = 0;
    int natural = 0;
    int minimum_height = 0;
    int natural_height = 0;
    lblVer_.get_preferred_width(minimum, natural);
    lblVer_.get_preferred_height(minimum_height, natural_height);
    region->do_union(
        Cairo::RectangleInt{layout_.Version.Left, layout_.Version.Top, natural, natural_height});
  }
  const auto add_button = [&](const TPNGButton& button, int left, int top) {
    if (!button.get_visible()) {
      return;
    }
    const Cairo::RefPtr<Cairo::Region> opaque = button.OpaqueRegion();
    if (opaque->empty()) {
      add(button, left, top);
      return;
    }
    opaque->translate(left, top);
    region->do_union(opaque);
  };
  add_button(smgbtnclose_, layout_.Close.Left, layout_.Close.Top);
  add_button(smgbtnmini_, layout_.Minimize.Left, layout_.Minimize.Top);
  if (skin_) {
    // The skin is drawn here: its picture is the window's outline, with its translucent
    // edges, and it takes the clicks that drag the launcher. A bounding shape would clip
    // the skin away: the one set before the skin came is cleared.
    if (skin_->Opaque) {
      region->do_union(skin_->Opaque);
    }
    shape_combine_region(Cairo::RefPtr<const Cairo::Region>());
    input_shape_combine_region(region);
    return;
  }
  // A shape applied to a shown window reaches the X server only after it was cleared.
  if (get_mapped()) {
    shape_combine_region(Cairo::RefPtr<const Cairo::Region>());
  }
  shape_combine_region(region);
  input_shape_combine_region(region);
}

void Tpykloginfrm::on_show() {
  // The first-show steps come before the window is mapped, so the login page is already on
  // its way while the window is put on screen, and the centring is its first placement
  // rather than a visible jump.
  if (!login_shown_) {
    FormShow();
  }
  Gtk::Window::on_show();
  BringLoginToFront();
}

void Tpykloginfrm::FormShow() {
  try {
    wbrwsrwth1_->SetChrome({.ScrollBars = false, .ContextMenu = false, .Border = false});
  } catch (const std::exception& error) {
    Debug(std::string("UI settings: ") + error.what());
    ReportHandlerError("UI settings");
  }
  try {
    int width = 0;
    int height = 0;
    fixed_.get_size_request(width, height);
    const Rect centred = CentreOnMonitor(MonitorOf(CurrentMonitors(), std::nullopt), width, height);
    move(centred.Left, centred.Top);
    queue_draw();
  } catch (const std::exception& error) {
    Debug(std::string("centre: ") + error.what());
    ReportHandlerError("centre");
  }
  try {
    if (services_.AutoUpdate) {
      gamelogin::Log("UpdateSelfThread.Start");
      if (services_.StartUpdateWorker) {
        services_.StartUpdateWorker();
      }
    } else if (services_.MarkUpdatePassed) {
      services_.MarkUpdatePassed();
    }
  } catch (const std::exception& error) {
    Debug(std::string("update worker: ") + error.what());
    ReportHandlerError("update worker");
  }
  login_shown_ = true;
  if (services_.VersionLabel) {
    SetVersionLabel(services_.VersionLabel());
  }
  wbrwsrwth1_->SetSilent(true);
  const std::string login_url = profile_.LoginUrl;
  gamelogin::Log("call LoginWeb:" + login_url);
  session_.InGame = false;
  LoginWeb(login_url);
}

void Tpykloginfrm::SetVersionLabel(const std::string& text) {
  lblVer_.set_markup("<span font_family=\"SimSun\" size=\"9216\" foreground=\"#5B4A2F\">" +
                     Glib::Markup::escape_text(text) + "</span>");
}

void Tpykloginfrm::LoginWeb(const std::string& url) {
  controller_->LoginWeb(url);
}

void Tpykloginfrm::BringLoginToFront() {
  const bool progress_visible = peers_.Progress != nullptr && peers_.Progress->get_visible();
  const FrontPlan plan = PlanBringLoginToFront(message_box_showing_, progress_visible);
  for (const std::string& line : plan.LogLines) {
    gamelogin::Log(line);
  }
  // The skin first, then the login window onto it: the two come up as one window, and stay
  // where the stacking puts them once the player turns to another program.
  if (Gtk::Window* layer = Layer(); layer != nullptr && layer->get_mapped()) {
    RaiseWindow(*layer);
  }
  RaiseWindow(*this);
  // A modal dialog stays above its owner and keeps the focus while it shows.
  Gtk::Window* const modal = peers_.CacheCleaner != nullptr && peers_.CacheCleaner->get_visible()
                                 ? peers_.CacheCleaner
                                 : nullptr;
  // The player types into the login page: while the login window has the keyboard, the
  // launcher already is the foreground application and the focus stays where it is.
  if (plan.ForegroundBackground && !is_active() && modal == nullptr) {
    ForceForegroundWindow(Layer() != nullptr ? *Layer() : *this);
  }
  if (plan.ProgressTopmost) {
    peers_.Progress->set_keep_above(true);
    RaiseWindow(*peers_.Progress);
  }
  if (modal != nullptr) {
    RaiseWindow(*modal);
    ForceForegroundWindow(*modal);
  }
}

bool Tpykloginfrm::ForceForegroundWindow(Gtk::Window& window) {
  if (window.is_active()) {
    return true;
  }
  auto gdk = window.get_window();
  if (!gdk || !window.get_mapped()) {
    return false;
  }
  gdk->focus(GDK_CURRENT_TIME);
  return true;
}

void Tpykloginfrm::SkinMinimized(bool minimized) {
  Apply(family_.SkinMinimized(minimized));
}

void Tpykloginfrm::Apply(const SkinFamilyStep& step) {
  Gtk::Window* layer = Layer();
  if (layer != nullptr && step.HideSkin) {
    layer->hide();
  }
  if (layer != nullptr && step.ShowSkin) {
    layer->deiconify();
    layer->show();
  }
  if (step.MinimizeLogin) {
    iconify();
  }
  if (step.Raise) {
    BringLoginToFront();
  }
}

void Tpykloginfrm::SetLoginWindowsVisible(bool visible) {
  family_.ShownOrHidden();
  if (Gtk::Window* layer = Layer()) {
    layer->set_visible(visible);
  }
  set_visible(visible);
}

void Tpykloginfrm::UnminimizeLoginWindows() {
  UnminimizeWindow(*this);
  if (Gtk::Window* layer = Layer()) {
    UnminimizeWindow(*layer);
  }
}

void Tpykloginfrm::OpenSite(const std::string& url) {
  OpenOutside("site", url);
}

void Tpykloginfrm::EndApplication() {
  if (closing_) {
    return;
  }
  closing_ = true;
  if (gtk_main_level() > 0) {
    gtk_main_quit();
  }
}

void Tpykloginfrm::UseTransparentBackground() {
  // Per-pixel alpha needs an RGBA visual, which can only be chosen before the window exists
  // on the display.
  if (const Glib::RefPtr<Gdk::Visual> rgba = get_screen()->get_rgba_visual();
      rgba && !get_realized()) {
    gtk_widget_set_visual(GTK_WIDGET(gobj()), rgba->gobj());
    set_app_paintable(true);
    transparent_ = true;
  }
}

void Tpykloginfrm::DrawSkinInside(LayerSkin skin) {
  skin_ = std::move(skin);
  // The skin's translucent edges need per-pixel alpha.
  UseTransparentBackground();
  add_events(Gdk::BUTTON_PRESS_MASK);
  ApplyShape();
  queue_draw();
}

bool Tpykloginfrm::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  if (transparent_) {
    cr->save();
    cr->set_operator(Cairo::OPERATOR_SOURCE);
    cr->set_source_rgba(0, 0, 0, 0);
    cr->paint();
    if (skin_ && skin_->Picture) {
      cr->set_operator(Cairo::OPERATOR_OVER);
      cr->set_source(skin_->Picture, 0, 0);
      cr->paint_with_alpha(skin_->Alpha);
    }
    cr->restore();
  }
  // The controls on top.
  return Gtk::Window::on_draw(cr);
}

bool Tpykloginfrm::on_button_press_event(GdkEventButton* event) {
  // A press that no control took lands on the skin: any button drags the launcher, as a
  // press on the background layer does.
  if (skin_ && event->type == GDK_BUTTON_PRESS) {
    begin_move_drag(static_cast<int>(event->button), static_cast<int>(event->x_root),
                    static_cast<int>(event->y_root), event->time);
    return true;
  }
  return Gtk::Window::on_button_press_event(event);
}

bool Tpykloginfrm::on_delete_event(GdkEventAny*) {
  EndApplication();
  return true;
}

bool Tpykloginfrm::on_window_state_event(GdkEventWindowState* event) {
  // The skin has no taskbar entry of its own: the window manager minimises and restores the
  // login window alone (from the taskbar or the dock), and the skin goes along.
  const bool handled = Gtk::Window::on_window_state_event(event);
  if ((event->changed_mask & GDK_WINDOW_STATE_ICONIFIED) != 0) {
    const bool iconified = (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    const Gtk::Window* layer = Layer();
    Apply(family_.LoginMinimized(iconified, layer != nullptr && layer->get_visible()));
  }
  return handled;
}

bool Tpykloginfrm::on_focus_in_event(GdkEventFocus* event) {
  const bool handled = Gtk::Window::on_focus_in_event(event);
  BringLoginToFront();
  return handled;
}

void Tpykloginfrm::Log(const std::string& line) {
  gamelogin::Log(line);
}

void Tpykloginfrm::Debug(const std::string& line) {
  debug_.Write(line);
}

bool Tpykloginfrm::DebugListening() const {
  return debug_.Listening();
}

Rect Tpykloginfrm::LoginBrowserBounds() const {
  return layout_.Browser;
}

void Tpykloginfrm::PlaceLoginBrowser(const Rect& bounds) {
  layout_.Browser = bounds;
  wbrwsrwth1_->set_size_request(bounds.Width, bounds.Height);
  fixed_.move(*wbrwsrwth1_, bounds.Left, bounds.Top);
  ApplyShape();
  if (services_.LoginPageShown) {
    services_.LoginPageShown();
  }
}

void Tpykloginfrm::SetWatchdogTimer(bool enabled) {
  if (enabled && !tmr1_.connected()) {
    tmr1_ = Glib::signal_timeout().connect(
        [this] {
          controller_->TimerTick();
          return tmr1_.connected();
        },
        kWatchdogIntervalMs);
  } else if (!enabled) {
    tmr1_.disconnect();
  }
}

void Tpykloginfrm::HideLoginWindows() {
  family_.ShownOrHidden();
  hide();
  if (Gtk::Window* layer = Layer()) {
    layer->hide();
  }
}

void Tpykloginfrm::ShowGameWindow(const std::string& game_url) {
  if (GameWindowApi* game = peers_.Game) {
    game->SetGameUrl(game_url);
    game->ShowGame();
  }
}

void Tpykloginfrm::NavigateGame(const std::string& game_url) {
  if (GameWindowApi* game = peers_.Game) {
    game->NavigateGame(game_url);
  }
}

void Tpykloginfrm::SetGameTitle(const std::string& title) {
  if (GameWindowApi* game = peers_.Game) {
    game->SetGameTitle(title);
  }
}

void Tpykloginfrm::StartServerInfo(const std::string& zone_id) {
  GameStartSeen(zone_id, true);
}

void Tpykloginfrm::GameStartSeen(const std::string& zone_id, bool login_page) {
  ApplyServerInfoStep(server_info_.GameStart(zone_id, login_page, TickCount()));
}

void Tpykloginfrm::ApplyServerInfoStep(const ServerInfoGate::Step& step) {
  if (step.LogLine) {
    gamelogin::Log(*step.LogLine);
  }
  if (!step.Start) {
    return;
  }
  const std::string address = ServerInfoTemplate(
      state_.Read([](const UpdateStateData& data) { return data.ServerInfoUrl; }),
      profile_.ServerQueryUrl);
  // The answer and the request's end come back on the request's thread and go to the
  // windows on the main loop; by then they may be gone (the windows go together, with no
  // loop turn between them).
  try {
    StartServerInfoRequest(
        requests_, address, *step.Start,
        [this, alive = std::weak_ptr(alive_)](const std::string& name) {
          RunOnMainLoop([this, alive, name] {
            if (alive.lock()) {
              SetGameTitle(name);
            }
          });
        },
        [this, alive = std::weak_ptr(alive_)] {
          RunOnMainLoop([this, alive] {
            if (alive.lock()) {
              ApplyServerInfoStep(server_info_.RequestEnded(TickCount()));
            }
          });
        });
  } catch (const std::exception&) {
    // No thread: nothing runs, and the next game start may ask again.
    static_cast<void>(server_info_.RequestEnded(TickCount()));
    throw;
  }
}

void Tpykloginfrm::StartProgram(const ProgramLaunch& launch) {
  if (const Result<void> started = gamelogin::StartProgram(launch); !started) {
    ReportFailure("AIR client", started.Error());
  }
}

void Tpykloginfrm::CloseLoginWindow() {
  // Not inside the browser's event: the close ends the message loop.
  RunOnMainLoop([this] { EndApplication(); });
}

bool Tpykloginfrm::AskOkCancel(const std::string& text, const std::string& caption) {
  Gtk::MessageDialog box(*this, text, false, Gtk::MESSAGE_QUESTION, Gtk::BUTTONS_OK_CANCEL, true);
  box.set_title(caption);
  ShowQuestionIcon(box);
  box.set_default_response(Gtk::RESPONSE_CANCEL);
  box.set_keep_above(true);
  return box.run() == Gtk::RESPONSE_OK;
}

void Tpykloginfrm::OpenInDefaultBrowser(const std::string& url) {
  OpenOutside("Flash download page", url);
}

}  // namespace gamelogin
