// The switch for the launcher's debugging keys (F12 opens the login page in the default
// browser). Off at start; the cache cleaner's maintenance word "DEBUG" flips it. One
// instance lives for the whole run and is only touched on the user-interface thread.
#pragma once

namespace gamelogin {

class DebugKeys {
 public:
  bool On() const { return on_; }
  void Toggle() { on_ = !on_; }

 private:
  bool on_ = false;
};

}  // namespace gamelogin
