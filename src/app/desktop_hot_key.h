// F9 through the desktop: inside a Wayland session the X key grab sees F9 only while a
// launcher window has the focus, so the show/hide action is also bound through the desktop
// portal's global shortcuts where the desktop offers them. Says which way serves F9, in the
// log and to whoever asks whether F9 can bring a hidden launcher back.
#pragma once

#include <functional>
#include <memory>

#include "game/hot_key_route.h"
#include "platform/global_shortcut.h"
#include "startup/display_backend.h"

namespace gamelogin {

class DesktopHotKey {
 public:
  // `x_grab`: the X key grab of F9 is in place. `show_hide` runs on every press that reaches
  // the launcher through the desktop portal.
  DesktopHotKey(const DesktopSession& session, bool x_grab, std::function<void()> show_hide);

  // Whether F9 reaches the launcher while none of its windows has the focus.
  bool ReachesLauncher() const { return HotKeyReachesLauncher(facts_); }

  // Whether F9 pressed in a launcher window is the hot key: no global way takes it first.
  bool FromKeyPresses() const { return HotKeyFromKeyPresses(facts_); }

 private:
  HotKeyFacts facts_;
  std::unique_ptr<GlobalShortcutBinding> portal_;
};

}  // namespace gamelogin
