#include "platform/linux/env_debug_channel.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace gamelogin {

bool EnvDebugChannel::Listening() const {
  return std::getenv("GAMELOGIN_DEBUG") != nullptr;
}

void EnvDebugChannel::Write(std::string_view line) {
  if (!Listening()) {
    return;
  }
  std::string text(line);
  text += '\n';
  // One write per line so that lines of different threads do not mix.
  static std::mutex lock;
  std::lock_guard guard(lock);
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace gamelogin
