#include "app/launcher_windows.h"

#include <glibmm/exceptionhandler.h>
#include <glibmm/miscutils.h>
#include <gtk/gtk.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/desktop_hot_key.h"
#include "browser/webkit/browser_cache_clear.h"
#include "browser/webkit/browser_context.h"
#include "game/debug_keys.h"
#include "game/ui/app_message_filter.h"
#include "game/ui/global_hot_key.h"
#include "game/ui/pykgamefrm.h"
#include "log/write_log.h"
#include "login/skin_layering.h"
#include "login/ui/dlgbg_window.h"
#include "login/ui/pykloginfrm.h"
#include "maintenance/ui/clearfrm.h"
#include "platform/clock.h"
#include "platform/detached_process.h"
#include "ui/resource_images.h"
#include "update/previous_build.h"
#include "update/ui/checkupdate_window.h"

namespace gamelogin {
namespace {

void InstallAppException() {
  // An exception that escapes a handler reaches the main loop: AppException drops it.
  Glib::add_exception_handler([] {
    try {
      throw;
    } catch (const std::exception& error) {
      Tpykloginfrm::AppException(error.what());
    } catch (const Glib::Exception& error) {
      Tpykloginfrm::AppException(error.what());
    } catch (...) {
      Tpykloginfrm::AppException("unknown error");
    }
  });
}

// What the login window does with the update worker.
LoginFormServices WorkerServices(const LauncherServices& services) {
  LoginFormServices login;
  login.AutoUpdate = services.Flags.AutoUpdate;
  const UpdateStateData recorded = services.State.Snapshot();
  login.CurVersion = recorded.CurVersion;
  login.PrivateFolder = services.Temp.Path;
  // The proof that a newly installed build starts; see previous_build.h.
  login.LoginPageShown = [folder = services.Temp.Path, client_id = recorded.ClientId] {
    ConfirmBuildStarted(folder, client_id);
  };
  TThreadUpdateSelf* worker = services.Worker.get();
  if (worker == nullptr) {
    login.WorkerStatus = [] { return UpdateStatus::kCurrent; };
    return login;
  }
  login.StartUpdateWorker = [worker] { worker->Start(); };
  login.MarkUpdatePassed = [worker] { worker->MarkPassed(); };
  login.WorkerStatus = [worker] { return worker->StatusCode.load(); };
  return login;
}

ClearFormServices CleanerServices(LauncherServices& services, BrowserContext& browsers,
                                  Tpykloginfrm& login, GameWindowApi& game, DebugKeys& keys) {
  ClearFormServices cleaner;
  cleaner.Keys = &keys;
  cleaner.Session = &services.Session;
  cleaner.Game = &game;
  cleaner.Login = &login;
  cleaner.LoginBrowser = &login.LoginBrowser();
  cleaner.OpenHosts = [&login] { login.mniHOSTS1Click(); };
  cleaner.TempFolder = services.Temp.Path;
  cleaner.ParamFile = services.State.Snapshot().ParamFile;
  cleaner.BrowserCacheFolder = browsers.CacheFolder();
  cleaner.HomeFolder = Glib::get_home_dir();
  cleaner.ClearBrowserCache = [&browsers](std::function<void(const BrowserCacheOutcome&)> done) {
    ClearBrowserCacheRecords(browsers, std::move(done));
  };
  cleaner.StartScript = StartDetached;
  return cleaner;
}

}  // namespace

void RunLauncherWindows(LauncherServices& services) {
  // Every window of the launcher, its dialogs included, carries the launcher's own picture.
  if (const Glib::RefPtr<Gdk::Pixbuf> icon = PixbufFromResource(services.Resources, "icon")) {
    Gtk::Window::set_default_icon(icon);
  }
  BrowserContext& browsers = *services.Browsers;
  // The debugging keys' switch lives as long as the windows that read and flip it.
  DebugKeys debugKeys;

  const auto background =
      std::make_unique<TDLGBG>(std::move(services.Skin), services.Profile.LauncherTitle);
  const LoginFormContext loginContext{
      services.Profile,
      services.Start,
      services.Session,
      services.State,
      services.Resources,
      services.Debug,
      browsers,
      services.Requests,
      TickCount,
      services.ProgramPath,
      background->SkinSize(),
  };
  // The login window asks back whether F9 can bring a hidden launcher back; the answer is
  // known once the keys are in place, after the windows.
  const DesktopHotKey* hotKeyRoute = nullptr;
  LoginFormServices loginServices = WorkerServices(services);
  loginServices.HotKeyReachesLauncher = [&hotKeyRoute] {
    return hotKeyRoute != nullptr && hotKeyRoute->ReachesLauncher();
  };
  loginServices.DesktopMinimizes = services.Desktop.Minimizes;
  const auto login =
      std::make_unique<Tpykloginfrm>(loginContext, std::move(loginServices), *background);
  const TThreadUpdateSelf* worker = services.Worker.get();
  const auto progress = std::make_unique<Tcheckupdate>(
      ProgressFormContext{services.Profile, services.State, *services.Installer},
      [worker] { return ReadWorkerProgress(worker); });
  ProgressLoginSide login_side =
      LoginSideOf(*login, [&login](const std::string& text) { login->SetVersionLabel(text); });
  login_side.ConfirmQuit = [&login] { login->ConfirmQuit(); };
  progress->SetLoginSide(std::move(login_side));
  const auto game = std::make_unique<Tpykgamefrm>(
      GameFormContext{services.Profile, services.Session, services.Resources, browsers,
                      services.State.Snapshot().ParamFile, services.Start.ClientFolder,
                      services.Desktop.Backend != DisplayBackend::Wayland},
      login->GameWindowHooks());
  const auto cleaner =
      std::make_unique<Tclearfrm>(CleanerServices(services, browsers, *login, *game, debugKeys));

  LoginFormPeers peers;
  peers.Progress = progress.get();
  peers.Game = game.get();
  peers.GameToplevel = game.get();
  peers.CacheCleaner = cleaner.get();
  // Above whichever launcher window the player sees: the login window, or the game window
  // while a game runs.
  peers.ShowCacheCleaner = [&cleaner, &login, &game] {
    cleaner->ShowModal(login->get_visible() ? static_cast<Gtk::Window*>(login.get())
                                            : static_cast<Gtk::Window*>(game.get()));
  };
  login->SetPeers(peers);
  MessageFilterWindows filterWindows;
  filterWindows.Login = login.get();
  filterWindows.LoginBrowser = &login->LoginBrowserWidget();
  filterWindows.Game = game.get();
  filterWindows.ShowHide = [&login] { login->mniNShowHideClick(); };
  filterWindows.LoginWeb = [&login](const std::string& url) { login->LoginWeb(url); };
  AppMessageFilter filter(std::move(filterWindows), services.Profile, services.Session, debugKeys);
  // Declared after the filter they report to, so they are released first. F9 comes through
  // the X key grab, and in a Wayland session through the desktop portal as well.
  GlobalHotKey keyGrab([&filter] { filter.HotKey(); });
  std::optional<DesktopHotKey> desktopHotKey;
  if (RegistersHotKey(services.Profile)) {
    const bool grabbed = keyGrab.Register();
    desktopHotKey.emplace(services.Desktop, grabbed, [&filter] { filter.HotKey(); });
    hotKeyRoute = &*desktopHotKey;
  }
  filter.Install();
  InstallAppException();
  progress->EnableTimer();

  const SkinLayeringPlan layering = PlanSkinLayering(services.Desktop.Backend);
  if (layering.LogLine) {
    Log(*layering.LogLine);
  }
  if (layering.Layering == SkinLayering::DrawnByLoginWindow) {
    login->DrawSkinInside(background->Skin());
    login->show();
  } else {
    background->SetFollower(login.get());
    background->SetBringLoginToFront([&login] { login->BringLoginToFront(); });
    background->SetMinimizedHook([&login](bool minimized) { login->SkinMinimized(minimized); });
    // The background layer's first show shows the login window, whose first show loads the
    // login page.
    background->show();
  }
  gtk_main();
  hotKeyRoute = nullptr;
  // Leaving here releases the hot key and removes the filter before the windows go.
}

}  // namespace gamelogin
