/* Tells whether a pop-up menu of a program is open and holds the keyboard, so that keys
   typed now pick its items instead of reaching the focused window.
   GTK grabs the keyboard before it maps a menu (and gives the menu up when the grab fails),
   so the menu's window being shown is the moment to look; the grab is then confirmed by
   trying one: another client's grab answers AlreadyGrabbed.
   Usage: menu_holds_keyboard PID   (the program's process id, as its windows name it)
   Exit status: 0 held, 1 not (yet), 2 bad use or no display. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

/* A window may go away while it is looked at: its requests then fail with BadWindow,
   which is no reason to stop. */
static int IgnoreError(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;
  return 0;
}

/* The window's 32-bit property values (0 of them when it has none); XFree the result. */
static unsigned long* Property(Display* display, Window window, Atom name, Atom type,
                               unsigned long* count) {
  Atom actual_type = None;
  int actual_format = 0;
  unsigned long after = 0;
  unsigned char* data = NULL;
  *count = 0;
  if (XGetWindowProperty(display, window, name, 0, 64, False, type, &actual_type,
                         &actual_format, count, &after, &data) != Success ||
      actual_type != type || actual_format != 32) {
    if (data != NULL) {
      XFree(data);
    }
    *count = 0;
    return NULL;
  }
  return (unsigned long*)data;
}

static int HasValue(Display* display, Window window, Atom name, Atom type,
                    unsigned long value) {
  unsigned long count = 0;
  unsigned long* values = Property(display, window, name, type, &count);
  int found = 0;
  for (unsigned long i = 0; i < count && !found; ++i) {
    found = values[i] == value;
  }
  if (values != NULL) {
    XFree(values);
  }
  return found;
}

/* A shown top-level window of that process that says it is a pop-up menu. */
static int MenuShown(Display* display, unsigned long pid) {
  const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
  const Atom type_atom = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
  const Atom menu_type = XInternAtom(display, "_NET_WM_WINDOW_TYPE_POPUP_MENU", False);
  Window root_return = None;
  Window parent = None;
  Window* children = NULL;
  unsigned int count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children,
                  &count)) {
    return 0;
  }
  int shown = 0;
  for (unsigned int i = 0; i < count && !shown; ++i) {
    XWindowAttributes attributes;
    shown = XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable &&
            HasValue(display, children[i], type_atom, XA_ATOM, menu_type) &&
            HasValue(display, children[i], pid_atom, XA_CARDINAL, pid);
  }
  if (children != NULL) {
    XFree(children);
  }
  return shown;
}

int main(int argc, char** argv) {
  char* end = NULL;
  const unsigned long pid = argc == 2 ? strtoul(argv[1], &end, 10) : 0;
  if (argc != 2 || end == argv[1] || *end != '\0' || pid == 0) {
    fprintf(stderr, "usage: menu_holds_keyboard PID\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "menu_holds_keyboard: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreError);
  int held = 0;
  if (MenuShown(display, pid)) {
    const int status = XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync,
                                     GrabModeAsync, CurrentTime);
    held = status == AlreadyGrabbed;
    if (status == GrabSuccess) {
      XUngrabKeyboard(display, CurrentTime);
    }
  }
  XCloseDisplay(display);
  return held ? 0 : 1;
}
