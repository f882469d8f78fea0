// Launcher-wide state of the road from login to game, shared by the login window, the game
// window, the message filter and the cache cleaner. The launcher has one, owned by its
// composition root (src/app). Only the user-interface thread touches it; request threads
// take copies of ZoneId when they are created.
#pragma once

#include <string>

namespace gamelogin {

struct GameSession {
  // A game start address has been seen and the game page has not gone back to login.
  bool InGame = false;
  // The zone (server) the player is in, as the pages name it.
  std::string ZoneId;
  // The game page chose a fixed window size: no edge resizing, no title dragging.
  bool FixedSizeMode = false;
  // The game window has been placed by its first show; only then are its bounds saved.
  bool GamePlaced = false;
};

}  // namespace gamelogin
