// hotkey_probe: another X client that tries the launcher's global key, for the end-to-end
// tests. A key grab on the root window is exclusive, so whether this client can grab F9
// tells whether some other client holds it.
//
//   hotkey_probe check   tries F9 under no lock, Caps Lock, Num Lock and both; prints one
//                        word per state, "taken" or "free", and releases what it got
//   hotkey_probe hold    grabs F9 under those four states, prints "holding" and keeps the
//                        grab until it is killed
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

int last_error = 0;

int RecordError(Display*, XErrorEvent* error) {
  last_error = error->error_code;
  return 0;
}

bool Grab(Display* display, KeyCode key, unsigned modifiers) {
  last_error = 0;
  XGrabKey(display, key, modifiers, DefaultRootWindow(display), False, GrabModeAsync,
           GrabModeAsync);
  XSync(display, False);
  return last_error == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool hold = argc == 2 && std::strcmp(argv[1], "hold") == 0;
  if (argc != 2 || (!hold && std::strcmp(argv[1], "check") != 0)) {
    std::fprintf(stderr, "usage: hotkey_probe check|hold\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "hotkey_probe: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(RecordError);
  const KeyCode f9 = XKeysymToKeycode(display, XK_F9);
  const unsigned num_lock = XkbKeysymToModifiers(display, XK_Num_Lock);
  const unsigned states[] = {0, LockMask, num_lock, LockMask | num_lock};
  bool all = true;
  for (unsigned modifiers : states) {
    const bool got = Grab(display, f9, modifiers);
    all = all && got;
    if (!hold) {
      std::printf("%s%s", modifiers == 0 ? "" : " ", got ? "free" : "taken");
      if (got) {
        XUngrabKey(display, f9, modifiers, DefaultRootWindow(display));
      }
    }
  }
  if (!hold) {
    std::printf("\n");
    XCloseDisplay(display);
    return 0;
  }
  if (!all) {
    std::fprintf(stderr, "hotkey_probe: F9 is taken\n");
    return 1;
  }
  std::printf("holding\n");
  std::fflush(stdout);
  for (;;) {
    pause();
  }
}
