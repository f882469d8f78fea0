// The StatusNotifier library for the tray icon, opened only when the session has a
// StatusNotifier watcher (LoadLibraryOnce). On X11 desktops without one the launcher shows
// the XEmbed icon, and the library with the menu-export libraries it names would only
// cost start time and memory.
#pragma once

#include <libayatana-appindicator/app-indicator.h>

#include "util/shared_library.h"

namespace gamelogin {

// The library functions the tray calls, as the table's member and the function it holds.
#define GAMELOGIN_APP_INDICATOR_FUNCTIONS(F)                                 \
  F(New, app_indicator_new)                                                  \
  F(SetStatus, app_indicator_set_status)                                     \
  F(SetMenu, app_indicator_set_menu)                                         \
  F(SetIconThemePath, app_indicator_set_icon_theme_path)                     \
  F(SetSecondaryActivateTarget, app_indicator_set_secondary_activate_target) \
  F(SetTitle, app_indicator_set_title)

struct AppIndicatorLibrary {
  static constexpr const char* kSoname = "libayatana-appindicator3.so.1";
  GAMELOGIN_LIBRARY_FUNCTIONS(GAMELOGIN_APP_INDICATOR_FUNCTIONS)
};

}  // namespace gamelogin
