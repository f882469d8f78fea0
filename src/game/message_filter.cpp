#include "game/message_filter.h"

#include "browser/web_browser.h"

namespace gamelogin {

FilterDecision DecideMessage(const FilterEvent& event, const FilterState& state) {
  FilterDecision decision;
  switch (event.Kind) {
    case FilterEventKind::HotKey:
      decision.ShowHide =
          state.LoginWindowExists && event.Key == FilterKey::F9 && state.HotKeyAnswered;
      break;
    case FilterEventKind::KeyPress:
      if (!state.LoginWindowExists) {
        break;
      }
      if (event.Key == FilterKey::F9 && state.HotKeyFromKeyPresses && state.HotKeyAnswered) {
        // As the global hot key would: the page never sees the key.
        decision.ShowHide = true;
        decision.HandOn = false;
      } else if (event.Key == FilterKey::F5 && state.LoginWindowShowing && state.LoginHasBrowser &&
                 !state.InGame && !state.GameWindowShowing) {
        decision.LogLines.push_back("F5 reload login_url!!!");
        decision.ReloadLoginPage = true;
      } else if (event.Key == FilterKey::F12 && state.DebugKeys) {
        // Like every hand-off to the desktop, only web addresses: a configured address of
        // another scheme must not make the desktop open a file or run a handler.
        if (OpensOutside(state.LoginUrl)) {
          decision.OpenOutside = state.LoginUrl;
        } else {
          decision.LogLines.push_back("F12 login url not opened (not http or https):" +
                                      state.LoginUrl);
        }
      }
      break;
    case FilterEventKind::ButtonPress:
      // The login page gets no right presses at all: no context menu, no page handler.
      if (event.Button == kRightButton && event.Target == FilterTarget::LoginPage) {
        decision.HandOn = false;
      }
      break;
    case FilterEventKind::KeyRelease:
    case FilterEventKind::Other:
      break;
  }
  return decision;
}

bool IsLoginBrowserWindow(WindowRef window, WindowRef login_browser, bool login_window_showing,
                          const std::function<WindowRef(WindowRef)>& parent_of) {
  if (!login_window_showing || login_browser == nullptr) {
    return false;
  }
  for (WindowRef w = window; w != nullptr; w = parent_of(w)) {
    if (w == login_browser) {
      return true;
    }
  }
  return false;
}

}  // namespace gamelogin
