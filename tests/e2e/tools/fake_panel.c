/* A desktop panel for end-to-end tests: a dock window along the top edge of the screen that
   reserves its height with a strut, as the panels of GNOME and KDE do, so that window
   managers shrink the work area. Prints "ready" once mapped and runs until killed.
   Usage: fake_panel [HEIGHT] (default 40). */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  const int height = argc > 1 ? atoi(argv[1]) : 40;
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "fake_panel: cannot open the display\n");
    return 2;
  }
  const int screen = DefaultScreen(display);
  const int width = DisplayWidth(display, screen);
  const Window panel = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, width,
                                           height, 0, 0, 0x303030);

  Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
  XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                  PropModeReplace, (unsigned char*)&dock, 1);
  /* left, right, top, bottom; then the start and end of each edge's span. */
  long strut[12] = {0, 0, height, 0, 0, 0, 0, 0, 0, width - 1, 0, 0};
  XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL,
                  32, PropModeReplace, (unsigned char*)strut, 12);
  XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                  PropModeReplace, (unsigned char*)strut, 4);
  XSizeHints hints = {0};
  hints.flags = USPosition | USSize;
  hints.x = 0;
  hints.y = 0;
  hints.width = width;
  hints.height = height;
  XSetWMNormalHints(display, panel, &hints);
  XStoreName(display, panel, "fake panel");
  XMapWindow(display, panel);
  XSync(display, False);
  printf("ready\n");
  fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
  }
}
