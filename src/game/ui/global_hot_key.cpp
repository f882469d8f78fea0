/*
 * Grabs F9 on the X root window and turns each press the grab reports into a call of the given
 * function. Register makes one grab per lock-key combination and adds the event filter last;
 * Unregister takes the filter away first. Both work on one Grab record, which grab_ holds only
 * while the grabs are in place.
 */
#include "game/ui/global_hot_key.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gdk/gdk.h>
#include <gdk/gdkx.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/hot_key_modifiers.h"
#include "log/handler_errors.h"
#include "log/write_log.h"

namespace gamelogin {

struct GlobalHotKey::Grab {
  GdkDisplay* gdk_display = nullptr;
  Display* display = nullptr;
  GdkWindow* root_window = nullptr;
  Window root = 0;
  KeyCode keycode = 0;
  std::vector<uint32_t> modifiers;
  // Points at the owner's pressed_, so the record must not outlive its GlobalHotKey.
  const std::function<void()>* pressed = nullptr;
};

namespace {

LockModifiers ReadLockModifiers(Display* display) {
  LockModifiers locks;
  // Caps Lock has a fixed bit in X; Num Lock and Scroll Lock sit on whichever modifier the
  // keyboard map gives them.
  locks.CapsLock = LockMask;
  XModifierKeymap* map = XGetModifierMapping(display);
  if (map == nullptr) {
    return locks;
  }
  const int per_modifier = map->max_keypermod;
  // Eight modifiers with max_keypermod keycodes each: 4 per modifier make 32 bytes. The copy
  // outlives the map freed below.
  const std::vector<uint8_t> codes(map->modifiermap, map->modifiermap + 8 * per_modifier);
  XFreeModifiermap(map);
  locks.NumLock =
      ModifierMaskOfKeycode(codes, per_modifier, XKeysymToKeycode(display, XK_Num_Lock));
  locks.ScrollLock =
      ModifierMaskOfKeycode(codes, per_modifier, XKeysymToKeycode(display, XK_Scroll_Lock));
  return locks;
}

std::string ErrorText(Display* display, int code) {
  char text[256] = {};
  XGetErrorText(display, code, text, sizeof text);
  return text;
}

// Releases the first `count` grabs only: if the third grab fails, `i` is 2 and entries 0 and 1 are
// released.
void Ungrab(const GlobalHotKey::Grab& grab, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    XUngrabKey(grab.display, grab.keycode, grab.modifiers[i], grab.root);
  }
  XFlush(grab.display);
}

// The grab reports F9 on the root window, whichever window has the focus.
GdkFilterReturn FilterRootEvent(GdkXEvent* native, GdkEvent*, gpointer data) {
  const auto* grab = static_cast<const GlobalHotKey::Grab*>(data);
  const auto* event = static_cast<const XEvent*>(native);
  if ((event->type != KeyPress && event->type != KeyRelease) ||
      event->xkey.keycode != grab->keycode) {
    return GDK_FILTER_CONTINUE;
  }
  if (event->type == KeyPress) {
    ContainHandlerErrors("hotkey F9", [grab] { (*grab->pressed)(); });
  }
  // Releases are removed as well, so GTK does not see half a keystroke.
  return GDK_FILTER_REMOVE;
}

}  // namespace

GlobalHotKey::GlobalHotKey(std::function<void()> pressed) : pressed_(std::move(pressed)) {}

GlobalHotKey::~GlobalHotKey() {
  Unregister();
}

bool GlobalHotKey::Register() {
  if (grab_) {
    return true;
  }
  GdkDisplay* gdk_display = gdk_display_get_default();
  if (gdk_display == nullptr || !GDK_IS_X11_DISPLAY(gdk_display)) {
    Log("hotkey F9 off: the windows are not on an X display, where it could be grabbed");
    return false;
  }
  auto grab = std::make_unique<Grab>();
  grab->gdk_display = gdk_display;
  grab->display = GDK_DISPLAY_XDISPLAY(gdk_display);
  grab->root_window = gdk_screen_get_root_window(gdk_display_get_default_screen(gdk_display));
  grab->root = GDK_WINDOW_XID(grab->root_window);
  grab->keycode = XKeysymToKeycode(grab->display, XK_F9);
  grab->pressed = &pressed_;
  if (grab->keycode == 0) {
    Log("hotkey F9 off: the keyboard map has no F9");
    return false;
  }
  // X matches a grab's modifiers exactly: with Num Lock on, F9 would miss a grab made for no
  // modifiers.
  grab->modifiers = LockModifierCombinations(ReadLockModifiers(grab->display));

  for (size_t i = 0; i < grab->modifiers.size(); ++i) {
    // A refused grab comes back later as an X error, which would end the program if not trapped.
    // The pop waits for the server, so the error belongs to this grab.
    gdk_x11_display_error_trap_push(gdk_display);
    XGrabKey(grab->display, grab->keycode, grab->modifiers[i], grab->root, False, GrabModeAsync,
             GrabModeAsync);
    const int error = gdk_x11_display_error_trap_pop(gdk_display);
    if (error != 0) {
      // F9 working in some lock states only would puzzle the player: all or nothing.
      Ungrab(*grab, i);
      Log("hotkey F9 off: " + ErrorText(grab->display, error) +
          (error == BadAccess ? ", another program holds F9" : ""));
      return false;
    }
  }
  // The raw pointer stays good after the move below, which hands over ownership but leaves the
  // record where it is.
  gdk_window_add_filter(grab->root_window, FilterRootEvent, grab.get());
  grab_ = std::move(grab);
  return true;
}

void GlobalHotKey::Unregister() {
  if (!grab_) {
    return;
  }
  // GDK finds the filter by the same function and data pointer; it must go before the record it
  // reads is freed.
  gdk_window_remove_filter(grab_->root_window, FilterRootEvent, grab_.get());
  Ungrab(*grab_, grab_->modifiers.size());
  grab_.reset();
}

}  // namespace gamelogin
