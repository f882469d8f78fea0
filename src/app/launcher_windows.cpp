#include "app/launcher_windows.h"

#include <glibmm/exceptionhandler.h>
#include <glibmm/miscutils.h>
#include <gtk/gtk.h>

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "browser/webkit/browser_cache_clear.h"
#include "browser/webkit/browser_context.h"
#include "game/debug_keys.h"
#include "game/game_session.h"
#include "game/ui/game_window_api.h"
#include "login/ui/dlgbg_window.h"
#include "login/ui/png_button.h"
#include "login/ui/pykloginfrm.h"
#include "maintenance/ui/clearfrm.h"
#include "platform/linux/gresource_resources.h"
#include "platform/temp_folder.h"
#include "startup/startup_sequence.h"
#include "update/ui/checkupdate_window.h"
#include "update/update_state.h"
#include "update/update_worker.h"
#include "update/update_worker_ref.h"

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

LoginFormServices WorkerServices(TThreadUpdateSelf* worker) {
  LoginFormServices services;
  services.Resources = &ProgramResources();
  services.AutoUpdate = LaunchFlags().AutoUpdate;
  services.CurVersion = State().Snapshot().CurVersion;
  if (worker == nullptr) {
    services.WorkerStatus = [] { return UpdateStatus::kCurrent; };
    return services;
  }
  services.StartUpdateWorker = [worker] { worker->Start(); };
  services.MarkUpdatePassed = [worker] { worker->MarkPassed(); };
  services.WorkerStatus = [worker] { return worker->StatusCode.load(); };
  return services;
}

ClearFormServices CleanerServices(Tpykloginfrm& login, GameWindowApi* game, DebugKeys& keys) {
  ClearFormServices services;
  services.Keys = &keys;
  services.Session = &Session();
  services.Game = game;
  services.Login = &login;
  services.LoginBrowser = &login.LoginBrowser();
  services.OpenHosts = [&login] { login.mniHOSTS1Click(); };
  services.TempFolder = TempFolder().Path;
  services.ParamFile = State().Snapshot().ParamFile;
  services.BrowserCacheFolder = BrowserContext::Program().CacheFolder();
  services.HomeFolder = Glib::get_home_dir();
  services.ClearBrowserCache = [](std::function<void(const BrowserCacheOutcome&)> done) {
    ClearBrowserCacheRecords(BrowserContext::Program(), std::move(done));
  };
  services.StartScript = StartDetached;
  return services;
}

}  // namespace

void RunLauncherWindows(TThreadUpdateSelf* worker) {
  // Every window of the launcher, its dialogs included, carries the launcher's own picture.
  if (const Glib::RefPtr<Gdk::Pixbuf> icon = PixbufFromResource(ProgramResources(), "icon")) {
    Gtk::Window::set_default_icon(icon);
  }
  const auto background = std::make_unique<TDLGBG>(ProgramResources());
  const auto login = std::make_unique<Tpykloginfrm>(WorkerServices(worker), background.get());
  const auto progress = std::make_unique<Tcheckupdate>([] { return ReadWorkerProgress(); });
  progress->SetLoginSide(
      LoginSideOf(*login, [&login](const std::string& text) { login->SetVersionLabel(text); }));
  const std::unique_ptr<GameWindowApi> game = CreateGameWindow();
  // The debugging keys' switch lives as long as the windows that read and flip it.
  DebugKeys debugKeys;
  const auto cleaner = std::make_unique<Tclearfrm>(CleanerServices(*login, game.get(), debugKeys));
  LoginFormPeers peers;
  peers.Background = background.get();
  peers.Progress = progress.get();
  peers.CacheCleaner = cleaner.get();
  // Above whichever launcher window the player sees: the login window, or the game window
  // while a game runs.
  peers.ShowCacheCleaner = [&cleaner, &login, &game] {
    cleaner->ShowModal(login->get_visible() ? login.get() : dynamic_cast<Gtk::Window*>(game.get()));
  };
  login->SetPeers(peers);
  background->SetFollower(login.get());
  background->SetBringLoginToFront([&login] { login->BringLoginToFront(); });
  InstallAppException();
  progress->EnableTimer();

  // The background layer's first show shows the login window, whose first show loads the
  // login page.
  background->show();
  gtk_main();
}

}  // namespace gamelogin
