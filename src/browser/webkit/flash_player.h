// The Flash Player emulator in the launcher's pages, on WebKitGTK: its files served from
// the program's resources through the launcher's own URI scheme, its loader put into every
// page and frame at document start, sound allowed without a click, the profile's hosts on
// each view's CORS allow-list, and a failed movie's page loaded once more.
#pragma once

#include <webkit2/webkit2.h>

#include <map>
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

  // The bytes of one of the emulator's files (kept after the first read), or null.
  GBytes* File(const std::string& resourcePath);

 private:
  static void OnSchemeRequest(WebKitURISchemeRequest* request, gpointer self);

  FlashPlayerSettings settings_;
  ResourcePtr bundle_;
  GObjectPtr<WebKitWebsitePolicies> policies_;
  UserScriptPtr script_;
  // Decompressed files, by resource path: every navigation of a game page asks again.
  std::map<std::string, BytesPtr> files_;
};

}  // namespace gamelogin
