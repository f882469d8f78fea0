/* Tells whether some client holds the pointer in an active grab, as a window manager does
   while it moves a window: until it lets go, presses and releases go to it, not to the
   window under the pointer. Found by trying a grab: another client's answers AlreadyGrabbed.
   Usage: pointer_grabbed
   Exit status: 0 held, 1 free, 2 no display. */
#include <X11/Xlib.h>
#include <stdio.h>

int main(void) {
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "pointer_grabbed: cannot open the display\n");
    return 2;
  }
  const int status = XGrabPointer(display, DefaultRootWindow(display), False, 0, GrabModeAsync,
                                  GrabModeAsync, None, None, CurrentTime);
  if (status == GrabSuccess) {
    XUngrabPointer(display, CurrentTime);
  }
  XCloseDisplay(display);
  return status == AlreadyGrabbed ? 0 : 1;
}
