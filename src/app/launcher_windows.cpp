#include "app/launcher_windows.h"

#include <glibmm/exceptionhandler.h>
#include <glibmm/miscutils.h>
#include <gtk/gtk.h>
#include <gtkmm/messagedialog.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/desktop_hot_key.h"
#include "browser/webkit/browser_cache_clear.h"
#include "browser/webkit/browser_context.h"
#include "browser/webkit/flash_shared_objects_clear.h"
#include "game/debug_keys.h"
#include "game/ui/app_message_filter.h"
#include "game/ui/global_hot_key.h"
#include "game/ui/pykgamefrm.h"
#include "log/write_log.h"
#include "login/server_info_request.h"
#include "login/skin_layering.h"
#include "login/ui/dlgbg_window.h"
#include "login/ui/pykloginfrm.h"
#include "maintenance/ui/clearfrm.h"
#include "platform/clock.h"
#include "platform/detached_process.h"
#include "ui/resource_images.h"
#include "update/desktop_link.h"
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

// What the login window does with the update worker, and what it reads of its progress.
LoginFormServices WorkerServices(const LauncherServices& services) {
  LoginFormServices login;
  login.AutoUpdate = services.Flags.AutoUpdate;
  const UpdateStateData recorded = services.State.Snapshot();
  login.PrivateFolder = services.Temp.Path;
  // The proof that a newly installed build starts; see previous_build.h.
  login.LoginPageShown = [folder = services.Temp.Path, client_id = recorded.ClientId] {
    ConfirmBuildStarted(folder, client_id);
  };
  TThreadUpdateSelf* worker = services.Worker.get();
  const UpdateModel* updates = services.Updates.get();
  if (worker == nullptr || updates == nullptr) {
    login.WorkerStatus = [] { return UpdateStatus::Current; };
    return login;
  }
  login.StartUpdateWorker = [worker] { worker->Start(); };
  login.MarkUpdatePassed = [worker] { worker->MarkPassed(); };
  login.WorkerStatus = [updates] { return updates->Progress().StatusCode; };
  login.VersionLabel = [updates] { return updates->VersionLabel(); };
  return login;
}

// The login window's creation steps, which come after the background layer's (its skin and
// the skin's errors), with a failed desktop shortcut shown to the player.
void PrepareLogin(LauncherServices& services) {
  const LoginStartInputs inputs{
      services.Machine,
      services.Debug,
      services.Resources,
      services.ProgramPath,
      [&services](const std::string& address) { StartAdReport(services.Requests, address); },
      [&services](const std::string& program_path, const std::string& arguments,
                  const std::string& link_file_name, const std::string& description) {
        createDesktopLink(services.Shortcuts, services.Home, program_path, arguments,
                          link_file_name, description);
      },
  };
  services.Start = PrepareLoginStart(services.Profile, inputs);
  if (services.Start.DesktopLinkError) {
    Gtk::MessageDialog report(*services.Start.DesktopLinkError, false, Gtk::MESSAGE_ERROR,
                              Gtk::BUTTONS_OK, true);
    report.run();
  }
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
  cleaner.ClearFlashSharedObjects = [&browsers, &services, &game] {
    ClearFlashSharedObjects(
        browsers, FlashStorageOrigins(services.Profile, {game.GameUrl()}),
        [](const FlashStorageCleaning& outcome) { Log(FlashStorageCleaningLine(outcome)); });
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
  DebugKeys debug_keys;

  const auto background =
      std::make_unique<TDLGBG>(std::move(services.Skin), services.Profile.LauncherTitle);
  PrepareLogin(services);
  const LoginFormContext login_context{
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
  const DesktopHotKey* hot_key_route = nullptr;
  LoginFormServices login_services = WorkerServices(services);
  login_services.HotKeyReachesLauncher = [&hot_key_route] {
    return hot_key_route != nullptr && hot_key_route->ReachesLauncher();
  };
  login_services.DesktopMinimizes = services.Desktop.Minimizes;
  const auto login =
      std::make_unique<Tpykloginfrm>(login_context, std::move(login_services), *background);
  UpdateModel& updates = *services.Updates;
  updates.OnVersionLabelChanged(
      [&login](const std::string& label) { login->SetVersionLabel(label); });
  const auto progress = std::make_unique<Tcheckupdate>(
      ProgressFormContext{services.Profile, updates, *services.Installer});
  ProgressLoginSide login_side = LoginSideOf(*login);
  login_side.ConfirmQuit = [&login] { login->ConfirmQuit(); };
  progress->SetLoginSide(std::move(login_side));
  const auto game = std::make_unique<Tpykgamefrm>(
      GameFormContext{services.Profile, services.Session, services.Resources, browsers,
                      services.State.Snapshot().ParamFile, services.Start.ClientFolder,
                      services.Desktop.Backend != DisplayBackend::Wayland},
      login->GameWindowHooks());
  const auto cleaner =
      std::make_unique<Tclearfrm>(CleanerServices(services, browsers, *login, *game, debug_keys));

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
  MessageFilterWindows filter_windows;
  filter_windows.Login = login.get();
  filter_windows.LoginBrowser = &login->LoginBrowserWidget();
  filter_windows.Game = game.get();
  filter_windows.ShowHide = [&login] { login->mniNShowHideClick(); };
  filter_windows.LoginWeb = [&login](const std::string& url) { login->LoginWeb(url); };
  filter_windows.HotKeyFromKeyPresses = [&hot_key_route] {
    return hot_key_route != nullptr && hot_key_route->FromKeyPresses();
  };
  AppMessageFilter filter(std::move(filter_windows), services.Profile, services.Session,
                          debug_keys);
  // Declared after the filter they report to, so they are released first. F9 comes through
  // the X key grab, and in a Wayland session through the desktop portal as well.
  GlobalHotKey key_grab([&filter] { filter.HotKey(); });
  std::optional<DesktopHotKey> desktop_hot_key;
  if (RegistersHotKey(services.Profile)) {
    const bool grabbed = key_grab.Register();
    desktop_hot_key.emplace(services.Desktop, grabbed, [&filter] { filter.HotKey(); });
    hot_key_route = &*desktop_hot_key;
  }
  filter.Install();
  InstallAppException();
  progress->EnableTimer();

  const SkinLayeringPlan layering = PlanSkinLayering(services.Desktop);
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
  hot_key_route = nullptr;
  updates.OnVersionLabelChanged(nullptr);
  // Leaving here releases the hot key and removes the filter before the windows go.
}

}  // namespace gamelogin
