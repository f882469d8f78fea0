/*
 * Checks what becomes of a key, hot key or mouse press before the launcher's windows see it.
 * DecideMessage gets an event and a snapshot of the launcher's state and returns a decision: hand
 * the event on or not, plus side effects such as a toggle, a reload, an address to open or log
 * lines. The table builds its states by changing one of two base snapshots. A second group tests
 * how a window is recognised as part of the login browser, from its chain of parents.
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
  FilterState s;
  s.LoginWindowExists = true;
  s.LoginWindowShowing = true;
  s.LoginHasBrowser = true;
  s.HotKeyAnswered = true;
  s.LoginUrl = kLoginUrl;
  return s;
}

FilterState InGameShowing() {
  // LoginUrl carries over from the login page state, which is why F12 in the game still expects
  // the login address.
  FilterState s = OnLoginPage();
  s.LoginWindowShowing = false;
  s.InGame = true;
  s.GameWindowShowing = true;
  return s;
}

// The button is 0 for keys. Passing a kind lets the same builder make key releases and hot key
// events.
FilterEvent Key(FilterKey key, FilterEventKind kind = FilterEventKind::KeyPress) {
  return {kind, key, 0, FilterTarget::Other};
}

FilterEvent Press(int button, FilterTarget target) {
  return {FilterEventKind::ButtonPress, FilterKey::Other, button, target};
}

// What the filter should do with an event; the defaults are "hand it on, nothing else".
struct Outcome {
  bool handOn = true;
  bool showHide = false;
  bool reload = false;
  // Empty means that nothing is opened, so comparing the whole optional also catches an address
  // nobody expected.
  std::optional<std::string> openOutside;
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
  o.handOn = false;
  return o;
}
Outcome ShowsOrHides() {
  Outcome o;
  o.showHide = true;
  return o;
}
Outcome Opens(const std::string& url) {
  Outcome o;
  o.openOutside = url;
  return o;
}
Outcome Logs(const std::string& line) {
  Outcome o;
  o.log = {line};
  return o;
}

// The state comes in by value, so a row changes its own copy and shared states such as debugKeys
// stay as they were.
template <typename Change>
FilterState With(FilterState s, Change change) {
  change(s);
  return s;
}

TEST(MessageFilterTest, DecidesEachEventAsTheLauncherStateAllows) {
  // The kind matters as much as the key: F9 as an ordinary KeyPress has its own row and toggles
  // nothing.
  const FilterEvent hotKey{FilterEventKind::HotKey, FilterKey::F9, 0, FilterTarget::Other};
  const FilterState airEdition = With(OnLoginPage(), [](auto& s) { s.HotKeyAnswered = false; });
  const FilterState noLoginWindow =
      With(OnLoginPage(), [](auto& s) { s.LoginWindowExists = false; });
  const FilterState debugKeys = With(OnLoginPage(), [](auto& s) { s.DebugKeys = true; });
  // The F5 rows start from a state that reloads and break it one condition at a time: a release
  // instead of a press, the game window showing, a game running, the login window hidden or
  // absent, no browser. A new condition for the reload needs a row of the same kind.
  const Case cases[] = {
      {"F9 hot key toggles", hotKey, OnLoginPage(), ShowsOrHides()},
      {"F9 hot key in the game", hotKey, InGameShowing(), ShowsOrHides()},
      {"F9 hot key in the edition without it", hotKey, airEdition, {}},
      {"F9 hot key before the login window exists", hotKey, noLoginWindow, {}},
      {"another hot key", Key(FilterKey::Other, FilterEventKind::HotKey), OnLoginPage(), {}},
      {"F9 as an ordinary key", Key(FilterKey::F9), OnLoginPage(), {}},

      {"F5 on the login page reloads it", Key(FilterKey::F5), OnLoginPage(),
       [] {
         // handOn stays true here: the reload comes on top, and the key is still passed on.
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
      {"F5 before the login window exists", Key(FilterKey::F5), noLoginWindow, {}},

      {"F12 without the developer keys", Key(FilterKey::F12), OnLoginPage(), {}},
      {"F12 with the developer keys opens the login page outside", Key(FilterKey::F12), debugKeys,
       Opens(kLoginUrl)},
      {"F12 in the game as well", Key(FilterKey::F12),
       With(InGameShowing(), [](auto& s) { s.DebugKeys = true; }), Opens(kLoginUrl)},
      {"F12 never hands a file address to the desktop", Key(FilterKey::F12),
       With(debugKeys, [](auto& s) { s.LoginUrl = "file:///etc/passwd"; }),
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All five fields are compared in each row, so an empty expected outcome also proves that
    // nothing was logged, reloaded or opened.
    const FilterDecision d = DecideMessage(c.event, c.state);
    EXPECT_EQ(d.HandOn, c.expected.handOn);
    EXPECT_EQ(d.ShowHide, c.expected.showHide);
    EXPECT_EQ(d.ReloadLoginPage, c.expected.reload);
    EXPECT_EQ(d.OpenOutside, c.expected.openOutside);
    EXPECT_EQ(d.LogLines, c.expected.log);
  }
}

// Login window > fixed > login browser > view; the probe browser is the view's sibling
// below the same fixed; the game window has its own chain.
class LoginBrowserWindowTest : public ::testing::Test {
 protected:
  // The ints are never read; only their addresses are used, as distinct window handles.
  int loginWindow, fixed, loginBrowser, view, probe, probeView, gameWindow, gameView;
  // Maps child to parent. loginWindow and gameWindow have no entry, so the lookup gives null for
  // them and a climb ends there.
  std::map<WindowRef, WindowRef> parents{{&fixed, &loginWindow}, {&loginBrowser, &fixed},
                                         {&view, &loginBrowser}, {&probe, &fixed},
                                         {&probeView, &probe},   {&gameView, &gameWindow}};

  bool Check(WindowRef window, bool showing = true) {
    // The parent lookup is passed in, which lets this map stand in for real widgets.
    return IsLoginBrowserWindow(window, &loginBrowser, showing, [this](WindowRef w) {
      const auto it = parents.find(w);
      return it == parents.end() ? nullptr : it->second;
    });
  }
};

TEST_F(LoginBrowserWindowTest, TheBrowserAndWhatLiesBelowIt) {
  EXPECT_TRUE(Check(&loginBrowser));
  EXPECT_TRUE(Check(&view));
}

TEST_F(LoginBrowserWindowTest, NotItsParentsSiblingsOrOtherWindows) {
  EXPECT_FALSE(Check(&fixed));
  EXPECT_FALSE(Check(&loginWindow));
  // The chain is probeView, probe, fixed, loginWindow: it meets the login browser's parent but not
  // the browser itself.
  EXPECT_FALSE(Check(&probeView)) << "the Flash probe page lies beside the login page";
  EXPECT_FALSE(Check(&gameView));
  EXPECT_FALSE(Check(nullptr));
}

TEST_F(LoginBrowserWindowTest, NothingWhileTheLoginWindowIsHidden) {
  // Both windows pass in the first test, so the showing flag alone turns them down here.
  EXPECT_FALSE(Check(&view, false));
  EXPECT_FALSE(Check(&loginBrowser, false));
}

}  // namespace
}  // namespace gamelogin
