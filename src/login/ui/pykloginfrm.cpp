#include "login/ui/pykloginfrm.h"

#include <glibmm/main.h>
#include <glibmm/markup.h>
#include <gtk/gtk.h>
#include <gtkmm/messagedialog.h>

#include <exception>
#include <filesystem>

#include "game/game_session.h"
#include "log/handler_errors.h"
#include "login/background_size.h"
#include "login/login_commands.h"
#include "login/login_load_watchdog.h"
#include "login/server_info_request.h"
#include "login/ui/run_on_main_loop.h"
#include "platform/clock.h"
#include "platform/http_client.h"
#include "platform/linux/env_debug_channel.h"
#include "platform/linux/linux_machine_info.h"
#include "platform/process_info.h"
#include "platform/program_start.h"
#include "startup/launcher_config.h"
#include "startup/machine_probes.h"
#include "ui/primary_monitor.h"
#include "update/desktop_link.h"
#include "update/update_state.h"
#include "update/write_log.h"
#include "util/path.h"
#include "util/replace_file.h"

namespace gamelogin {
namespace {

constexpr int32_t kDesignWidth = 956;
constexpr int32_t kDesignHeight = 611;

void RaiseWindow(Gtk::Window& window) {
  if (auto gdk = window.get_window()) {
    gdk->raise();
  }
}

// The AIR edition's updater movie beside the program, renewed from the resources.
void RenewUpdaterMovie(const std::string& programFolder, const ResourceSource& resources) {
  const std::string movie = programFolder + "update.swf";
  std::error_code error;
  std::filesystem::remove(movie, error);
  if (std::filesystem::exists(movie, error)) {
    return;
  }
  if (const auto bytes = resources.Find("resupdater")) {
    if (const Result<void> written = ReplaceFileContents(movie, *bytes, 0644); !written) {
      ReportFailure("updater movie", written.Error());
    }
  }
}

}  // namespace

Tpykloginfrm::Tpykloginfrm(LoginFormServices services, Gtk::Window* background)
    : services_(std::move(services)) {
  peers_.Background = background;
  set_decorated(false);
  set_title(Profile().LauncherTitle);
  add(fixed_);
  fixed_.show();

  // The login browser is the first view of the program's browser context, so its web
  // process starts now; the probe browser shares it.
  wbrwsrwth1_ = std::make_unique<TWebBrowserWithUI>(BrowserContext::Program(), true);
  wbrwsrwth1_->SetExternalOpener([](const std::string& url) { OpenWithDefaultHandler(url); });
  wbrwsrwthcheckflashver_ = std::make_unique<TWebBrowserWithUI>(BrowserContext::Program(), true);

  layout_ = DesignLoginFormLayout();
  fixed_.put(*wbrwsrwth1_, layout_.Browser.Left, layout_.Browser.Top);
  wbrwsrwth1_->set_size_request(layout_.Browser.Width, layout_.Browser.Height);
  wbrwsrwth1_->show();
  fixed_.put(*wbrwsrwthcheckflashver_, 128, 316);
  wbrwsrwthcheckflashver_->set_size_request(97, 111);
  wbrwsrwthcheckflashver_->show();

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

  smgbtnclose_.signal_clicked().connect([this] { smgbtncloseClick(); });
  smgbtnmini_.signal_clicked().connect([this] { smgbtnminiClick(); });
  smgbtnmainweb_.signal_clicked().connect([this] { OpenSite(Profile().HomeUrl); });
  smgbtnchongzhi_.signal_clicked().connect([this] { OpenSite(Profile().RechargeUrl); });
  smgbtnkefu_.signal_clicked().connect([this] { OpenSite(Profile().ServiceUrl); });
  smgbtnbbs_.signal_clicked().connect([this] { OpenSite(Profile().BbsUrl); });
  smgbtnother_.signal_clicked().connect([] { StartDefaultBrowser(); });

  trycn1_ = std::make_unique<LoginTray>(TrayCommands{
      [this] { mniNreloadwebClick(); }, [this] { mniNShowHideClick(); },
      [this] { mniNclearClick(); }, [this] { mniHOSTS1Click(); }, [this] { ConfirmQuit(); }});

  controller_ = std::make_unique<LoginPageController>(
      *wbrwsrwth1_, LoginPageContext{Profile(), Texts(), FolderWithSlash(ProgramPath())},
      static_cast<LoginPageHost&>(*this), Session(), [] { return TickCount(); },
      [this] {
        return services_.WorkerStatus ? services_.WorkerStatus() : UpdateStatus::kCreated;
      });

  RegisterGameWindowHooks();
  FormCreate();
}

void Tpykloginfrm::RegisterGameWindowHooks() {
  LoginWindowHooks hooks;
  hooks.ReturnToLogin = [this] {
    LoginWeb(Profile().LoginUrl);
    // The login window lies on its skin: the background layer comes back with it.
    if (peers_.Background != nullptr) {
      peers_.Background->show();
    }
    show();
  };
  hooks.StartServerInfo = [this](const std::string& zone) { StartServerInfo(zone); };
  hooks.ShowHide = [this] { mniNShowHideClick(); };
  hooks.ReloadWeb = [this] { mniNreloadwebClick(); };
  hooks.ClearCache = [this] { mniNclearClick(); };
  hooks.OpenHosts = [this] { mniHOSTS1Click(); };
  hooks.ConfirmQuit = [this] { ConfirmQuit(); };
  hooks.SetTrayHint = [this](const std::string& hint) { trycn1_->SetHint(hint); };
  hooks.HelperExe = [this] { return helperExe_; };
  SetLoginWindowHooks(std::move(hooks));
}

Gtk::Window* Tpykloginfrm::GameToplevel() {
  return dynamic_cast<Gtk::Window*>(GameWindow());
}

Tpykloginfrm::~Tpykloginfrm() {
  tmr1_.disconnect();
  controller_.reset();
  wbrwsrwthcheckflashver_->OnBeforeNavigate2 = nullptr;
}

void Tpykloginfrm::SetPeers(const LoginFormPeers& peers) {
  Gtk::Window* background = peers_.Background;
  peers_ = peers;
  if (peers_.Background == nullptr) {
    peers_.Background = background;
  }
}

void Tpykloginfrm::FormCreate() {
  LauncherProfile& profile = Profile();
  const ResourceSource* resources = services_.Resources;
  const std::string programPath = ProgramPath();
  const std::string programFolder = FolderWithSlash(programPath);
  const bool clientFilesBeside = ClientFilesBeside(programFolder, profile.AirClientExe);

  const LinuxMachineInfo machine;
  std::string& clientFolder = ClientFolder();
  std::string& macText = MacText();
  try {
    std::string scanned;
    ScanClientDrive(machine, profile, scanned);
    const ClientFolderChoice choice =
        DecideClientFolder(profile.MakerFolderMode, clientFilesBeside, scanned, programFolder);
    clientFolder = choice.Folder;
    if (choice.Create && !clientFolder.empty()) {
      std::filesystem::create_directories(clientFolder);
    }
  } catch (const std::exception& error) {
    Debug(std::string("client folder: ") + error.what());
  }
  try {
    macText = ReadAdapterMacs(machine, SystemDebugChannel());
  } catch (const std::exception& error) {
    macText.clear();
    Debug(std::string("adapter addresses: ") + error.what());
  }

  const bool backgroundSized = BackgroundWidth > 0 && BackgroundHeight > 0;
  const int32_t width = backgroundSized ? BackgroundWidth : kDesignWidth;
  const int32_t height = backgroundSized ? BackgroundHeight : kDesignHeight;
  fixed_.set_size_request(width, height);
  set_default_size(width, height);
  resize(width, height);

  gamelogin::Log(AppParamLine(clientFolder, macText));

  try {
    if (resources != nullptr) {
      if (const std::string config = BuiltInConfigText(*resources); !config.empty()) {
        gamelogin::Log("config ini:" + config);
        ApplyLoginLayout(ReadLayout(*resources), layout_);
      }
      smgbtnclose_.LoadImages(*resources, "closeup", "closeover", "closedown");
      smgbtnmini_.LoadImages(*resources, "miniup", "miniover", "minidown");
    }
  } catch (const std::exception& error) {
    Debug(std::string("layout and skin: ") + error.what());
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

  try {
    ApplyConfigFile(profile, clientFolder, macText);
  } catch (const std::exception& error) {
    Debug(std::string("configuration file: ") + error.what());
  }

  StartAdReport([] { return CreateCurlHttpClient(); }, profile.AdUrl);

  controller_->SetLoginBrowserRect(layout_.Browser);
  gamelogin::Log(BackWebWindowSizeLine(layout_.Browser));
  fixed_.move(*wbrwsrwthcheckflashver_, 0, 316);

  // The helper programs need the .NET runtime, which this platform never has: the probe
  // finds no runtime, so no helper is written, kept or started.

  if (WantsDesktopLink(clientFilesBeside, profile.LoginUrl)) {
    try {
      createDesktopLink(programPath, "", profile.LauncherTitle + ".lnk", profile.LauncherTitle);
    } catch (const std::exception& error) {
      // The player is told, as with any failed start-up step; a missing shortcut is no
      // reason to leave the login window half built, so creation goes on.
      gamelogin::Log(std::string("createDesktopLink: ") + error.what());
      Gtk::MessageDialog report(error.what(), false, Gtk::MESSAGE_ERROR, Gtk::BUTTONS_OK, true);
      report.run();
    }
  } else if (profile.ClientKind == 6 && profile.MakerFolderMode && resources != nullptr) {
    try {
      RenewUpdaterMovie(programFolder, *resources);
    } catch (const std::exception& error) {
      Debug(std::string("updater movie: ") + error.what());
    }
  }
  if (profile.ClientKind == 6) {
    try {
      ApplyAirConfig(profile, clientFolder, programFolder);
    } catch (const std::exception& error) {
      Debug(std::string("AIR configuration: ") + error.what());
    }
  }

  controller_->ResetLoadAttempts();
  const LauncherTexts& texts = Texts();
  trycn1_->SetCaptions(texts.TxtMenuRefresh, texts.TxtMenuShowHide, texts.TxtMenuClean,
                       texts.TxtMenuHosts, texts.TxtMenuExit);
  StartFlashProbe();
  ApplyShape();
}

void Tpykloginfrm::StartFlashProbe() {
  wbrwsrwthcheckflashver_->OnBeforeNavigate2 = [this](const std::string& url, bool& cancel) {
    wbrwsrwthcheckflashverBeforeNavigate2(url, cancel);
  };
  try {
    wbrwsrwthcheckflashver_->SetSilent(true);
    wbrwsrwthcheckflashver_->Navigate(FlashCheckAddress(Profile()));
  } catch (const std::exception& error) {
    Debug(std::string("flash probe: ") + error.what());
  }
  // Out of sight: outside the window's shape and without a size of its own.
  fixed_.move(*wbrwsrwthcheckflashver_, -100, -100);
  wbrwsrwthcheckflashver_->set_size_request(1, 1);
  BringLoginToFront();
}

void Tpykloginfrm::wbrwsrwthcheckflashverBeforeNavigate2(const std::string& url, bool& cancel) {
  const FlashProbeDecision decision = OnCheckFlashBeforeNavigate(url, Profile(), Texts());
  gamelogin::Log(decision.LogLine);
  cancel = decision.Cancel;
  if (decision.Prompt) {
    // The box runs its own loop; it must not run inside the browser's policy decision.
    RunOnMainLoop([this, prompt = *decision.Prompt] { RunFlashPrompt(prompt, *this); });
  }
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
    int minimumHeight = 0;
    int naturalHeight = 0;
    lblVer_.get_preferred_width(minimum, natural);
    lblVer_.get_preferred_height(minimumHeight, naturalHeight);
    region->do_union(
        Cairo::RectangleInt{layout_.Version.Left, layout_.Version.Top, natural, naturalHeight});
  }
  const auto addButton = [&](const TPNGButton& button, int left, int top) {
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
  addButton(smgbtnclose_, layout_.Close.Left, layout_.Close.Top);
  addButton(smgbtnmini_, layout_.Minimize.Left, layout_.Minimize.Top);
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
  if (!loginShown_) {
    FormShow();
  }
  Gtk::Window::on_show();
  BringLoginToFront();
}

void Tpykloginfrm::FormShow() {
  try {
    TEnhancedWebBrowserUI& ui = wbrwsrwth1_->UISettings;
    ui.EnableScrollBars = false;
    ui.EnableFlatScrollBars = false;
    ui.EnableContextMenu = false;
    ui.Enable3DBorder = false;
    wbrwsrwth1_->ApplyUISettings();
  } catch (const std::exception& error) {
    Debug(std::string("UI settings: ") + error.what());
  }
  try {
    Gdk::Rectangle screen;
    PrimaryMonitor()->get_geometry(screen);
    int width = 0;
    int height = 0;
    fixed_.get_size_request(width, height);
    move(CenteredOrigin(screen.get_width(), width), CenteredOrigin(screen.get_height(), height));
    queue_draw();
  } catch (const std::exception& error) {
    Debug(std::string("centre: ") + error.what());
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
  }
  loginShown_ = true;
  SetVersionLabel("ver:" + services_.CurVersion);
  wbrwsrwth1_->SetSilent(true);
  const std::string loginUrl = Profile().LoginUrl;
  gamelogin::Log("call LoginWeb:" + loginUrl);
  Session().InGame = false;
  LoginWeb(loginUrl);
}

void Tpykloginfrm::SetVersionLabel(const std::string& text) {
  lblVer_.set_markup("<span font_family=\"SimSun\" size=\"9216\" foreground=\"#5B4A2F\">" +
                     Glib::Markup::escape_text(text) + "</span>");
}

void Tpykloginfrm::LoginWeb(const std::string& url) {
  controller_->LoginWeb(url);
}

void Tpykloginfrm::mniNShowHideClick() {
  const ShowHidePlan plan = ToggleShowHide(ShowMainForm(), Session().InGame);
  if (peers_.Background != nullptr) {
    peers_.Background->set_visible(plan.LoginWindowsVisible);
  }
  set_visible(plan.LoginWindowsVisible);
  if (GameWindowApi* game = GameWindow()) {
    if (plan.GameWindowVisible) {
      game->ShowGame();
    } else {
      game->HideGame();
    }
  }
  if (plan.BringToFront) {
    for (Gtk::Window* window :
         {static_cast<Gtk::Window*>(this), peers_.Background, GameToplevel()}) {
      if (window != nullptr) {
        window->deiconify();
      }
    }
    BringLoginToFront();
  }
}

void Tpykloginfrm::mniNreloadwebClick() {
  GameWindowApi* game = GameWindow();
  const ReloadPlan plan = PlanReload({game != nullptr && game->GameShowing(),
                                      game != nullptr ? game->GameUrl() : std::string(),
                                      get_visible(), Session().InGame});
  for (const std::string& line : plan.LogLines) {
    gamelogin::Log(line);
  }
  if (plan.ReloadGame && game != nullptr) {
    game->NavigateGame(*plan.ReloadGame);
  }
  if (plan.ReloadLogin) {
    LoginWeb(Profile().LoginUrl);
  }
}

void Tpykloginfrm::mniNclearClick() {
  if (peers_.ShowCacheCleaner) {
    peers_.ShowCacheCleaner();
  }
}

void Tpykloginfrm::mniHOSTS1Click() {
  OpenWithDefaultHandler("file:///etc/hosts");
}

void Tpykloginfrm::ConfirmQuit() {
  const LauncherTexts& texts = Texts();
  Gtk::MessageDialog prompt(*this, texts.TxtQuitConfirm, false, Gtk::MESSAGE_QUESTION,
                            Gtk::BUTTONS_OK_CANCEL, true);
  prompt.set_title(texts.TxtQuitCaption);
  prompt.set_default_response(Gtk::RESPONSE_CANCEL);
  if (prompt.run() == Gtk::RESPONSE_OK) {
    EndApplication();
  }
}

void Tpykloginfrm::BringLoginToFront() {
  const bool progressVisible = peers_.Progress != nullptr && peers_.Progress->get_visible();
  const FrontPlan plan = PlanBringLoginToFront(MessageBoxShowing(), progressVisible);
  for (const std::string& line : plan.LogLines) {
    gamelogin::Log(line);
  }
  if (peers_.Background != nullptr) {
    RaiseWindow(*peers_.Background);
  }
  if (plan.LoginTopmost) {
    set_keep_above(true);
  }
  RaiseWindow(*this);
  // A modal dialog stays above its owner and keeps the focus while it shows.
  Gtk::Window* const modal = peers_.CacheCleaner != nullptr && peers_.CacheCleaner->get_visible()
                                 ? peers_.CacheCleaner
                                 : nullptr;
  // The player types into the login page: while the login window has the keyboard, the
  // launcher already is the foreground application and the focus stays where it is.
  if (plan.ForegroundBackground && peers_.Background != nullptr && !is_active() &&
      modal == nullptr) {
    ForceForegroundWindow(*peers_.Background);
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

void Tpykloginfrm::GetPageSource(WebBrowser& browser, ScriptCallback done) {
  browser.GetPageSource(std::move(done));
}

void Tpykloginfrm::AppException(const std::string& what) {
  gamelogin::Log("AppException:" + what);
}

void Tpykloginfrm::smgbtnminiClick() {
  for (Gtk::Window* window : {static_cast<Gtk::Window*>(this), peers_.Background, GameToplevel()}) {
    if (window != nullptr && window->get_visible()) {
      window->iconify();
    }
  }
}

void Tpykloginfrm::smgbtncloseClick() {
  if (Profile().CloseHides) {
    mniNShowHideClick();
  } else {
    ConfirmQuit();
  }
}

void Tpykloginfrm::OpenSite(const std::string& url) {
  OpenWithDefaultHandler(url);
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

bool Tpykloginfrm::on_delete_event(GdkEventAny*) {
  EndApplication();
  return true;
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
  SystemDebugChannel().Write(line);
}

Rect Tpykloginfrm::LoginBrowserBounds() const {
  return layout_.Browser;
}

void Tpykloginfrm::PlaceLoginBrowser(const Rect& bounds) {
  layout_.Browser = bounds;
  wbrwsrwth1_->set_size_request(bounds.Width, bounds.Height);
  fixed_.move(*wbrwsrwth1_, bounds.Left, bounds.Top);
  ApplyShape();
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
  hide();
  if (peers_.Background != nullptr) {
    peers_.Background->hide();
  }
}

void Tpykloginfrm::ShowGameWindow(const std::string& gameUrl) {
  if (GameWindowApi* game = GameWindow()) {
    game->SetGameUrl(gameUrl);
    game->ShowGame();
  }
}

void Tpykloginfrm::NavigateGame(const std::string& gameUrl) {
  if (GameWindowApi* game = GameWindow()) {
    game->NavigateGame(gameUrl);
  }
}

void Tpykloginfrm::SetGameTitle(const std::string& title) {
  if (GameWindowApi* game = GameWindow()) {
    game->SetGameTitle(title);
  }
}

void Tpykloginfrm::StartServerInfo(const std::string& zoneId) {
  const std::string address =
      ServerInfoTemplate(State().Snapshot().ServerInfoUrl, Profile().ServerQueryUrl);
  // The answer comes back on the request's thread; the game window is looked up on the
  // main loop, where it lives.
  StartServerInfoRequest([] { return CreateCurlHttpClient(); }, address, zoneId,
                         [](const std::string& name) {
                           RunOnMainLoop([name] {
                             if (GameWindowApi* game = GameWindow()) {
                               game->SetGameTitle(name);
                             }
                           });
                         });
}

void Tpykloginfrm::StartProgram(const ProgramLaunch& launch) {
  gamelogin::StartProgram(launch);
}

void Tpykloginfrm::CloseLoginWindow() {
  // Not inside the browser's event: the close ends the message loop.
  RunOnMainLoop([this] { EndApplication(); });
}

bool Tpykloginfrm::AskOkCancel(const std::string& text, const std::string& caption) {
  Gtk::MessageDialog box(*this, text, false, Gtk::MESSAGE_QUESTION, Gtk::BUTTONS_OK_CANCEL, true);
  box.set_title(caption);
  box.set_default_response(Gtk::RESPONSE_CANCEL);
  box.set_keep_above(true);
  return box.run() == Gtk::RESPONSE_OK;
}

void Tpykloginfrm::OpenInDefaultBrowser(const std::string& url) {
  OpenWithDefaultHandler(url);
}

}  // namespace gamelogin
