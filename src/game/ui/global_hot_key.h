// The global F9 key: a key grab on the root window of the X display, so that F9 reaches the
// launcher whichever program has the focus. Without an X display (a Wayland session) there
// is no root window to grab and the key stays off.
#pragma once

#include <functional>
#include <memory>

namespace gamelogin {

class GlobalHotKey {
 public:
  // `pressed` runs on the user-interface thread for every press of F9, the keyboard's
  // repeats included.
  explicit GlobalHotKey(std::function<void()> pressed);
  ~GlobalHotKey();
  GlobalHotKey(const GlobalHotKey&) = delete;
  GlobalHotKey& operator=(const GlobalHotKey&) = delete;

  // Grabs F9 without modifiers under every state of the lock keys. When the display refuses
  // (another program holds F9) the player is not told; one log line gives the reason and the
  // key stays off. GTK must be initialised. True when the grab is in place.
  bool Register();
  // Releases the grab; nothing when none is held.
  void Unregister();

  struct Grab;

 private:
  std::function<void()> pressed_;
  std::unique_ptr<Grab> grab_;
};

}  // namespace gamelogin
