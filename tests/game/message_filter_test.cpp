/*
 * Checks what the launcher does with input events before its windows see them. DecideMessage takes
 * one event and a snapshot of the launcher's state and returns a decision: hand the event on or
 * not, toggle the windows, reload the login page, open an address outside, write log lines. The
 * table builds its states from two presets with single fields changed. The second half checks
 * IsLoginBrowserWindow, which tells whether a window is the login browser or lies below it, using
 * a made-up window tree.
 */
#include "game/message_filter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace gamelogin {
namespace {

constexpr const char* kLoginUrl = "http://login.test/ravn/login/index.php";

// The login page shows, no game runs, developer keys off, the hot key answered.
FilterState OnLoginPage() {
  // InGame, GameWindowShowing, DebugKeys and HotKeyFromKeyPresses are not set here, so the table
  // relies on a fresh FilterState having them off.
  FilterState s;
  s.LoginWindowExists = true;
  s.LoginWindowShowing = true;
  s.LoginHasBrowser = true;
  s.HotKeyAnswered = true;
  s.LoginUrl = kLoginUrl;
  return s;
}

FilterState InGameShowing() {
  // Starts from the login page state, so the login window still exists with its browser and is
  // merely hidden. That is why F9 still toggles in the game while F5 no longer reloads.
  FilterState s = OnLoginPage();
  s.LoginWindowShowing = false;
  s.InGame = true;
  s.GameWindowShowing = true;
  return s;
}

// The button number is 0 because a key event has none. Passing another kind makes a release or a
// global hot key event from the same key.
FilterEvent Key(FilterKey key, FilterEventKind kind = FilterEventKind::KeyPress) {
  return {kind, key, 0, FilterTarget::Other};
}

FilterEvent Press(int button, FilterTarget target) {
  return {FilterEventKind::ButtonPress, FilterKey::Other, button, target};
}

// What the filter should do with an event; the defaults are "hand it on, nothing else".
struct Outcome {
  bool hand_on = true;
  bool show_hide = false;
  bool reload = false;
  std::optional<std::string> open_outside;
  std::vector<std::string> log;
};

struct Case {
  const char* name;
  FilterEvent event;
  FilterState state;
  Outcome expected;
};

Outcome Swallowed() {
  Outcome o;
  o.hand_on = false;
  return o;
}
// The event is still handed on, as expected for a global hot key. Rows where a plain F9 press acts
// as the hot key switch hand_on off themselves.
Outcome ShowsOrHides() {
  Outcome o;
  o.show_hide = true;
  return o;
}
Outcome Opens(const std::string& url) {
  Outcome o;
  o.open_outside = url;
  return o;
}
Outcome Logs(const std::string& line) {
  Outcome o;
  o.log = {line};
  return o;
}

// The state is taken by value, so the change works on a copy. Presets such as debug_keys can be
// altered for one row and reused unchanged in the next.
template <typename Change>
FilterState With(FilterState s, Change change) {
  change(s);
  return s;
}

TEST(MessageFilterTest, DecidesEachEventAsTheLauncherStateAllows) {
  const FilterEvent hot_key{FilterEventKind::HotKey, FilterKey::F9, 0, FilterTarget::Other};
  const FilterState air_edition = With(OnLoginPage(), [](auto& s) { s.HotKeyAnswered = false; });
  // Just this one flag changes; showing and browser stay on. The F5 and F9 rows that use it thus
  // prove that a login window that does not exist is enough to stop them.
  const FilterState no_login_window =
      With(OnLoginPage(), [](auto& s) { s.LoginWindowExists = false; });
  const FilterState debug_keys = With(OnLoginPage(), [](auto& s) { s.DebugKeys = true; });
  const Case cases[] = {
      {"F9 hot key toggles", hot_key, OnLoginPage(), ShowsOrHides()},
      {"F9 hot key in the game", hot_key, InGameShowing(), ShowsOrHides()},
      {"F9 hot key in the edition without it", hot_key, air_edition, {}},
      {"F9 hot key before the login window exists", hot_key, no_login_window, {}},
      {"another hot key", Key(FilterKey::Other, FilterEventKind::HotKey), OnLoginPage(), {}},
      {"F9 as an ordinary key", Key(FilterKey::F9), OnLoginPage(), {}},
      {"F9 pressed in a window where no global way brings it", Key(FilterKey::F9),
       With(OnLoginPage(), [](auto& s) { s.HotKeyFromKeyPresses = true; }),
       [] {
         // Here the key press itself is the hot key, so it toggles and is then kept from the
         // window. The matching release is handed on and does nothing, otherwise one stroke would
         // toggle twice.
         Outcome o = ShowsOrHides();
         o.hand_on = false;
         return o;
       }()},
      {"F9 pressed in the game window as well", Key(FilterKey::F9),
       With(InGameShowing(), [](auto& s) { s.HotKeyFromKeyPresses = true; }),
       [] {
         Outcome o = ShowsOrHides();
         o.hand_on = false;
         return o;
       }()},
      {"F9 released is no second toggle",
       Key(FilterKey::F9, FilterEventKind::KeyRelease),
       With(OnLoginPage(), [](auto& s) { s.HotKeyFromKeyPresses = true; }),
       {}},
      {"F9 pressed in the edition without a hot key",
       Key(FilterKey::F9),
       With(air_edition, [](auto& s) { s.HotKeyFromKeyPresses = true; }),
       {}},

      {"F5 on the login page reloads it", Key(FilterKey::F5), OnLoginPage(),
       [] {
         // A reload also writes a log line, and the key is still handed on. The rows after it each
         // break one condition: a release, a game running or showing, a login window hidden or
         // absent, or no browser.
         Outcome o = Logs("F5 reload login_url!!!");
         o.reload = true;
         return o;
       }()},
      {"F5 released", Key(FilterKey::F5, FilterEventKind::KeyRelease), OnLoginPage(), {}},
      {"F5 while the game shows goes on like any key", Key(FilterKey::F5), InGameShowing(), {}},
      {"F5 while the game window shows over the login page",
       Key(FilterKey::F5),
       With(OnLoginPage(), [](auto& s) { s.GameWindowShowing = true; }),
       {}},
      {"F5 in a game hidden by F9",
       Key(FilterKey::F5),
       With(OnLoginPage(), [](auto& s) { s.InGame = true; }),
       {}},
      {"F5 with the login window hidden",
       Key(FilterKey::F5),
       With(OnLoginPage(), [](auto& s) { s.LoginWindowShowing = false; }),
       {}},
      {"F5 without a login browser",
       Key(FilterKey::F5),
       With(OnLoginPage(), [](auto& s) { s.LoginHasBrowser = false; }),
       {}},
      {"F5 before the login window exists", Key(FilterKey::F5), no_login_window, {}},

      {"F12 without the developer keys", Key(FilterKey::F12), OnLoginPage(), {}},
      {"F12 with the developer keys opens the login page outside", Key(FilterKey::F12), debug_keys,
       Opens(kLoginUrl)},
      {"F12 in the game as well", Key(FilterKey::F12),
       With(InGameShowing(), [](auto& s) { s.DebugKeys = true; }), Opens(kLoginUrl)},
      {"F12 never hands a file address to the desktop", Key(FilterKey::F12),
       With(debug_keys, [](auto& s) { s.LoginUrl = "file:///etc/passwd"; }),
       Logs("F12 login url not opened (not http or https):file:///etc/passwd")},

      {"right press in the login page is swallowed", Press(kRightButton, FilterTarget::LoginPage),
       OnLoginPage(), Swallowed()},
      {"left press in the login page",
       Press(kLeftButton, FilterTarget::LoginPage),
       OnLoginPage(),
       {}},
      {"right press elsewhere (game page, probe page, buttons)",
       Press(kRightButton, FilterTarget::Other),
       InGameShowing(),
       {}},
      {"a key aimed at the login page is no press",
       {FilterEventKind::KeyPress, FilterKey::Other, 0, FilterTarget::LoginPage},
       OnLoginPage(),
       {}},
  };
  // All five results are compared in every row, so an unexpected side effect fails a row even if
  // its name does not mention it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FilterDecision d = DecideMessage(c.event, c.state);
    EXPECT_EQ(d.HandOn, c.expected.hand_on);
    EXPECT_EQ(d.ShowHide, c.expected.show_hide);
    EXPECT_EQ(d.ReloadLoginPage, c.expected.reload);
    EXPECT_EQ(d.OpenOutside, c.expected.open_outside);
    EXPECT_EQ(d.LogLines, c.expected.log);
  }
}

// Login window > fixed > login browser > view; the probe browser is the view's sibling
// below the same fixed; the game window has its own chain.
class LoginBrowserWindowTest : public ::testing::Test {
 protected:
  // The integers only lend their addresses as distinct window handles; their values are never set
  // or read.
  int login_window_, fixed_, login_browser_, view_, probe_, probe_view_, game_window_, game_view_;
  // Maps a child to its parent. The login window and the game window have no entry, which makes
  // them the roots of the two trees.
  std::map<WindowRef, WindowRef> parents_{{&fixed_, &login_window_}, {&login_browser_, &fixed_},
                                          {&view_, &login_browser_}, {&probe_, &fixed_},
                                          {&probe_view_, &probe_},   {&game_view_, &game_window_}};

  // The login browser is fixed as the window to look for, and the tree is passed in as a parent
  // lookup, so no real windows are needed.
  bool Check(WindowRef window, bool showing = true) {
    return IsLoginBrowserWindow(window, &login_browser_, showing, [this](WindowRef w) {
      const auto it = parents_.find(w);
      // A null parent marks the top of the tree, where the search ends. From probe_view_ the
      // parents are probe_, fixed_ and login_window_, then null, without meeting the login
      // browser.
      return it == parents_.end() ? nullptr : it->second;
    });
  }
};

TEST_F(LoginBrowserWindowTest, TheBrowserAndWhatLiesBelowIt) {
  // The starting window itself counts, not just its parents; view_ matches one step up.
  EXPECT_TRUE(Check(&login_browser_));
  EXPECT_TRUE(Check(&view_));
}

TEST_F(LoginBrowserWindowTest, NotItsParentsSiblingsOrOtherWindows) {
  // The fixed container holds the browser but is not inside it. Parents are the direction that
  // matters, so neither it nor the login window may match.
  EXPECT_FALSE(Check(&fixed_));
  EXPECT_FALSE(Check(&login_window_));
  EXPECT_FALSE(Check(&probe_view_)) << "the Flash probe page lies beside the login page";
  EXPECT_FALSE(Check(&game_view_));
  EXPECT_FALSE(Check(nullptr));
}

// Both windows match in the first test, where showing is true, so the hidden state alone turns the
// answer to false.
TEST_F(LoginBrowserWindowTest, NothingWhileTheLoginWindowIsHidden) {
  EXPECT_FALSE(Check(&view_, false));
  EXPECT_FALSE(Check(&login_browser_, false));
}

}  // namespace
}  // namespace gamelogin
