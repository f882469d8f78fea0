// The Flash Player emulator in the launcher's pages, on WebKitGTK: its files served from
// the program's resources through the launcher's own URI scheme, its loader put into every
// page and frame at document start, sound allowed without a click, the profile's hosts on
// each view's CORS allow-list, and a failed movie's page loaded once more.
//
// The files are decompressed once and kept: every navigation of a game page asks for them
// again. The first decompression of the WebAssembly module (14 MB, about 0.1 s) runs on a
// worker thread, so that the user-interface thread does not stand still for it.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "browser/flash_player_settings.h"
#include "browser/webkit/gobject_ptr.h"

namespace gamelogin {

class FlashPlayer {
 public:
  // renderer: the emulator's renderer ("canvas", "webgl", "wgpu-webgl").
  FlashPlayer(FlashPlayerSettings settings, std::string renderer = kFlashRenderer);
  FlashPlayer(const FlashPlayer&) = delete;
  FlashPlayer& operator=(const FlashPlayer&) = delete;

  // The scheme on the context, secure so that https pages may load from it. Once per
  // context, before its first page.
  void Register(WebKitWebContext* context);
  // Website policies for a new view (a construction property of the view).
  WebKitWebsitePolicies* Policies() const { return policies_.get(); }
  // The page script, the allow-list and the failure handler on a new view.
  void PrepareView(WebKitWebView* view);

  // Starts decompressing the emulator's WebAssembly modules on a worker thread, so that the
  // first Flash page does not wait for it; for the game window, which is made when a game
  // starts. Which module a page takes depends on the engine's features: once one was asked
  // for, only that one is kept.
  void Prefetch();

  struct FileStore;

 private:
  static void OnSchemeRequest(WebKitURISchemeRequest* request, gpointer self);

  FlashPlayerSettings settings_;
  // Shared with the worker threads that decompress files, which may finish after the player.
  std::shared_ptr<FileStore> files_;
  GObjectPtr<WebKitWebsitePolicies> policies_;
  UserScriptPtr script_;
};

}  // namespace gamelogin
