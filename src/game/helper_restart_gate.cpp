/*
 * Checks the running flag before the budget, so a request answered StillRunning uses up no start.
 */
#include "game/helper_restart_gate.h"

namespace gamelogin {

HelperRestart HelperRestartGate::Ask(uint32_t now) {
  if (running_) {
    return HelperRestart::StillRunning;
  }
  if (!budget_.Take(now)) {
    return HelperRestart::TooOften;
  }
  running_ = true;
  return HelperRestart::Start;
}

}  // namespace gamelogin
