// Decisions of the application's message filter, the one place every input event of the
// launcher passes before the toolkit dispatches it: the F9 hot key, F5 and F12, and right
// presses in the login page. The windows describe an event and the launcher's state; the
// filter carries out what comes back.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gamelogin {

enum class FilterEventKind {
  Other,
  ButtonPress,  // single, double and triple presses alike
  KeyPress,
  KeyRelease,
  HotKey,  // the global hot key fired, whichever program had the focus
};

// The keys the filter looks at; every other key is Other.
enum class FilterKey { Other, F5, F9, F12 };

// Where an event is for, as far as the filter cares.
enum class FilterTarget {
  Other,
  LoginPage,  // the login browser or a window below it, while the login window shows
};

// Mouse buttons as the toolkit numbers them.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 3;

struct FilterEvent {
  FilterEventKind Kind = FilterEventKind::Other;
  FilterKey Key = FilterKey::Other;
  int Button = 0;
  FilterTarget Target = FilterTarget::Other;
};

struct FilterState {
  bool LoginWindowExists = false;
  bool LoginWindowShowing = false;
  bool LoginHasBrowser = false;
  bool GameWindowShowing = false;
  bool InGame = false;
  bool DebugKeys = false;
  // Whether this edition answers the hot key at all.
  bool HotKeyAnswered = false;
  // No global way brings F9 (no X key grab, no portal binding): F9 pressed in a launcher
  // window is the hot key.
  bool HotKeyFromKeyPresses = false;
  std::string LoginUrl;
};

struct FilterDecision {
  // The event goes on to the toolkit's dispatch; false swallows it.
  bool HandOn = true;
  // mniNShowHideClick: hide or show the launcher's windows.
  bool ShowHide = false;
  // LoginWeb(LoginUrl) on the login window.
  bool ReloadLoginPage = false;
  // Open this address in the user's default browser.
  std::optional<std::string> OpenOutside;
  std::vector<std::string> LogLines;
};

FilterDecision DecideMessage(const FilterEvent& event, const FilterState& state);

// A window of the display as the toolkit names it; only compared, never followed.
using WindowRef = const void*;

// True when the login window shows and `window` is the login browser's own window or lies
// below it. `parent_of` gives a window's parent, or null at the top of the chain.
bool IsLoginBrowserWindow(WindowRef window, WindowRef login_browser, bool login_window_showing,
                          const std::function<WindowRef(WindowRef)>& parent_of);

}  // namespace gamelogin
