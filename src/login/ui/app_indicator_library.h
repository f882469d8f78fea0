// The StatusNotifier library for the tray icon, opened only when the session has a
// StatusNotifier watcher (LoadLibraryOnce). On X11 desktops without one the launcher shows
// the XEmbed icon, and the library with the menu-export libraries it names would only
// cost start time and memory.
#pragma once

#include <libayatana-appindicator/app-indicator.h>

#include "util/shared_library.h"

namespace gamelogin {

// The library functions the tray calls.
struct AppIndicatorLibrary {
  static constexpr const char* kSoname = "libayatana-appindicator3.so.1";

  decltype(&app_indicator_new) New = nullptr;
  decltype(&app_indicator_set_status) SetStatus = nullptr;
  decltype(&app_indicator_set_menu) SetMenu = nullptr;
  decltype(&app_indicator_set_icon_theme_path) SetIconThemePath = nullptr;
  decltype(&app_indicator_set_secondary_activate_target) SetSecondaryActivateTarget = nullptr;
  decltype(&app_indicator_set_title) SetTitle = nullptr;

  std::vector<LibraryFunction> Named() {
    return {{"app_indicator_new", New},
            {"app_indicator_set_status", SetStatus},
            {"app_indicator_set_menu", SetMenu},
            {"app_indicator_set_icon_theme_path", SetIconThemePath},
            {"app_indicator_set_secondary_activate_target", SetSecondaryActivateTarget},
            {"app_indicator_set_title", SetTitle}};
  }
};

}  // namespace gamelogin
