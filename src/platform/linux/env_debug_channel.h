// The debug channel on Linux: standard error, only when GAMELOGIN_DEBUG is set, so a
// player's terminal stays quiet unless a developer asks for the lines.
#pragma once

#include "platform/debug_channel.h"

namespace gamelogin {

class EnvDebugChannel : public DebugChannel {
 public:
  void Write(std::string_view line) override;
  bool Listening() const override;
};

}  // namespace gamelogin
