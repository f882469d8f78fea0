// The launcher's own browser context: one website-data manager on folders of this program
// (cookies kept on disk, cache where the cache cleaner finds it), the environment's proxy, and
// the views made in it.
#pragma once

#include <webkit2/webkit2.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "browser/webkit/flash_player.h"
#include "browser/webkit/gobject_ptr.h"

namespace gamelogin {

// Whether this machine offers the web process a GPU: a render node (/dev/dri/renderD*)
// that the user may open. Without one, the engine's GPU path runs on a software GL
// rasteriser, which costs a playing Flash movie several times the processor time of the
// engine's own software drawing; the views then draw without hardware acceleration.
bool GpuRenderNodeAvailable();

// <XDG data home>/gamelogin and <XDG cache home>/gamelogin.
std::string BrowserDataFolder();
std::string BrowserCacheFolder();

// The launcher has one, on BrowserDataFolder() and BrowserCacheFolder(), owned by its
// composition root. Make it early and start its web process early: launching the web
// process costs about 400 ms.
class BrowserContext {
 public:
  BrowserContext(const std::string& data_folder, const std::string& cache_folder);
  ~BrowserContext();
  BrowserContext(const BrowserContext&) = delete;
  BrowserContext& operator=(const BrowserContext&) = delete;

  WebKitWebContext* WebContext() const { return context_.get(); }
  WebKitWebsiteDataManager* DataManager() const { return data_manager_.get(); }
  // False when the views draw without hardware acceleration (no GPU render node).
  bool Accelerated() const { return accelerated_; }
  const std::string& DataFolder() const { return data_folder_; }
  const std::string& CacheFolder() const { return cache_folder_; }
  // The log line saying why the web processes run without their sandbox; none when they
  // run in it. Kept for the caller: the context is made before the log has its file.
  const std::optional<std::string>& SandboxOffNotice() const { return sandbox_off_; }

  // A new view (floating reference) with settings and a user content manager of its own. A
  // related view shares the web process of the first view made here, which saves the
  // process launch and its memory; an unrelated one gets a process of its own.
  WebKitWebView* CreateView(bool related);

  // A related view without the Flash player, for pages the launcher makes itself.
  WebKitWebView* CreatePlainView();

  // Readies the Flash player for a game page (FlashPlayer::Prefetch); nothing without one.
  void PrefetchFlashPlayer();

  // Puts the Flash player into every view made from now on; call it before the first.
  void UseFlashPlayer(std::unique_ptr<FlashPlayer> player);

  // Starts the web process now, so that its launch overlaps whatever the program does
  // before its first page loads. WebKit launches a process only for a load or for a view
  // related to the process's first view, so the first view and one related view are made
  // here; the next two CreateView(true) calls hand them out, in that order.
  void StartWebProcess();

 private:
  WebKitWebView* MakeView(bool related, bool with_flash = true);

  std::string data_folder_;
  std::string cache_folder_;
  bool accelerated_ = GpuRenderNodeAvailable();
  GObjectPtr<WebKitWebsiteDataManager> data_manager_;
  GObjectPtr<WebKitWebContext> context_;
  std::optional<std::string> sandbox_off_;
  // Weak: cleared by GObject when that view goes; the next view made takes its place.
  WebKitWebView* first_view_ = nullptr;
  // Views made by StartWebProcess and not handed out yet, oldest first; each holds its
  // floating reference (for the caller that takes it) and one of ours.
  std::deque<WebKitWebView*> made_early_;
  std::unique_ptr<FlashPlayer> flash_;  // none when the profile turns it off
};

}  // namespace gamelogin
