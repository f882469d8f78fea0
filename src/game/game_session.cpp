/*
 * Keeps one session, built on the first call and shared by reference.
 */
#include "game/game_session.h"

namespace gamelogin {

GameSession& Session() {
  static GameSession session;
  return session;
}

}  // namespace gamelogin
