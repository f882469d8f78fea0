// The window manager's stacking of the display's top-level windows, where the display keeps
// one (on X the root window's list, which window managers rewrite at every restack);
// elsewhere none is known, nothing is reported and no window lies above another.
#pragma once

#include <gtkmm/window.h>

#include <functional>

namespace gamelogin {

class WindowStackingWatch {
 public:
  // `changed` is called on the main loop whenever the window manager restacks.
  explicit WindowStackingWatch(std::function<void()> changed);
  ~WindowStackingWatch();

  WindowStackingWatch(const WindowStackingWatch&) = delete;
  WindowStackingWatch& operator=(const WindowStackingWatch&) = delete;

  // Whether `upper` lies above `lower` in the stacking; false where it is not known.
  bool LiesAbove(const Gtk::Window& upper, const Gtk::Window& lower) const;

 private:
  static GdkFilterReturn Filter(GdkXEvent* event, GdkEvent*, gpointer self);

  std::function<void()> changed_;
  GdkWindow* root_ = nullptr;
  unsigned long stacking_atom_ = 0;
};

// Puts `window` just above `sibling`, leaving both below whatever covers `sibling`.
void RestackJustAbove(Gtk::Window& window, const Gtk::Window& sibling);

}  // namespace gamelogin
