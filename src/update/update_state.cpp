/*
 * Hands out one process-wide update record, built on the first call.
 */
#include "update/update_state.h"

namespace gamelogin {

UpdateState& State() {
  static UpdateState state;
  return state;
}

}  // namespace gamelogin
