// The application's message filter: one GDK event handler that sees every input event of
// the launcher before GTK dispatches it, asks the core's DecideMessage, carries out what
// comes back and hands the event on to GTK unless it was swallowed. The global hot key
// reports to it as well.
#pragma once

#include <gdk/gdk.h>
#include <gtkmm/widget.h>
#include <gtkmm/window.h>

#include <functional>
#include <string>

#include "game/debug_keys.h"
#include "game/message_filter.h"
#include "session/game_session.h"
#include "session/game_window_api.h"
#include "startup/launcher_profile.h"

namespace gamelogin {

// The windows the filter looks at and the login window's operations it calls.
struct MessageFilterWindows {
  Gtk::Window* Login = nullptr;
  // The login page's browser widget.
  Gtk::Widget* LoginBrowser = nullptr;
  GameWindowApi* Game = nullptr;
  std::function<void()> ShowHide;                    // mniNShowHideClick
  std::function<void(const std::string&)> LoginWeb;  // LoginWeb
  // Whether F9 pressed in a launcher window is the hot key (no global way brings it).
  std::function<bool()> HotKeyFromKeyPresses;
};

class AppMessageFilter {
 public:
  AppMessageFilter(MessageFilterWindows windows, const LauncherProfile& profile,
                   const GameSession& session, const DebugKeys& debug_keys);
  ~AppMessageFilter();
  AppMessageFilter(const AppMessageFilter&) = delete;
  AppMessageFilter& operator=(const AppMessageFilter&) = delete;

  // Puts the filter in front of GTK's dispatch; Remove gives GTK its own dispatch back.
  void Install();
  void Remove();

  // The global F9 key fired.
  void HotKey();

 private:
  static void OnEvent(GdkEvent* event, gpointer self);
  bool Filter(GdkEvent* event);
  FilterEvent Describe(GdkEvent* event) const;
  FilterState CurrentState() const;
  void Apply(const FilterDecision& decision);

  MessageFilterWindows windows_;
  const LauncherProfile& profile_;
  const GameSession& session_;
  const DebugKeys& debug_keys_;
  bool installed_ = false;
};

}  // namespace gamelogin
