// The hand-over between the login window and the game window. The two windows are built
// apart and meet only here: the composition root (src/app) gives the game window what the
// login window and the tray do for it (GameWindowHooks), and the login window the game
// window. The launcher-wide commands of the game window's menu and buttons are actions of
// the launcher (session/launcher_command.h), not hooks.
//
// Pure C++ on purpose, so that either side can include it without the other's toolkit headers.
#pragma once

#include <functional>
#include <string>

#include "browser/web_browser.h"
#include "util/rect.h"

namespace gamelogin {

// What the rest of the launcher does for the game page, handed to the game window at its
// creation; a hook left empty does nothing. All run on the user-interface thread.
struct GameWindowHooks {
  // The game page went back to the login page: LoginWeb(LoginUrl) on the login window and
  // make the login window visible. The game window has already stopped and hidden itself.
  std::function<void()> ReturnToLogin;
  // A game start address inside the game page: start one server-info request for `zone`
  // (a copy; the login window puts the answer's server name into the game window's title).
  std::function<void(const std::string& zone)> StartServerInfo;
  // The tray icon's hint (the client commands put the player's name into it).
  std::function<void(const std::string& hint)> SetTrayHint;
};

// The game window as the login window, the start-up sequence and the request threads see it.
// Every operation must be called on the user-interface thread.
class GameWindowApi {
 public:
  virtual ~GameWindowApi() = default;

  // The address of the game page; the first show of the window loads it.
  virtual void SetGameUrl(const std::string& url) = 0;
  virtual std::string GameUrl() const = 0;
  // Shows the window. The first show places it (saved placement) and loads GameUrl.
  virtual void ShowGame() = 0;
  virtual void HideGame() = 0;
  virtual bool GameShowing() const = 0;
  // Opens the game page: GameUrl := url, browser silent, no scroll bars or border, navigate.
  virtual void NavigateGame(const std::string& url) = 0;
  // The window's caption and the text of its title label.
  virtual void SetGameTitle(const std::string& title) = 0;
  // Moves and resizes the window to `bounds` in its normal state and repaints it.
  virtual void MoveGame(const Rect& bounds) = 0;
  // The browser that shows the game page.
  virtual WebBrowser& GameBrowser() = 0;
};

}  // namespace gamelogin
