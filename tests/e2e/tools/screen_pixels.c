/* Reads pixels of the test display, for end-to-end tests that check what a page or a movie
   drew: one screenshot of the whole screen per call, so that every answer of one call comes
   from the same moment.
   Usage: screen_pixels X,Y...         prints the colour at each point, RRGGBB, one a line
          screen_pixels --find RRGGBB  prints "X,Y" of the colour's top left pixel (the
                                       first in rows from the top), status 1 when absent */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static unsigned long Rgb(XImage* image, int x, int y) {
  const unsigned long pixel = XGetPixel(image, x, y);
  /* The test display is TrueColor with 8 bits per channel. */
  return pixel & 0xFFFFFF;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: screen_pixels X,Y... | --find RRGGBB\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "screen_pixels: cannot open the display\n");
    return 2;
  }
  const int screen = DefaultScreen(display);
  const int width = DisplayWidth(display, screen);
  const int height = DisplayHeight(display, screen);
  XImage* image = XGetImage(display, RootWindow(display, screen), 0, 0, (unsigned)width,
                            (unsigned)height, AllPlanes, ZPixmap);
  if (image == NULL) {
    fprintf(stderr, "screen_pixels: cannot read the screen\n");
    return 2;
  }
  int status = 0;
  if (strcmp(argv[1], "--find") == 0 && argc == 3) {
    const unsigned long wanted = strtoul(argv[2], NULL, 16);
    status = 1;
    for (int y = 0; y < height && status != 0; ++y) {
      for (int x = 0; x < width; ++x) {
        if (Rgb(image, x, y) == wanted) {
          printf("%d,%d\n", x, y);
          status = 0;
          break;
        }
      }
    }
  } else {
    for (int i = 1; i < argc; ++i) {
      int x = 0;
      int y = 0;
      if (sscanf(argv[i], "%d,%d", &x, &y) != 2 || x < 0 || y < 0 || x >= width || y >= height) {
        fprintf(stderr, "screen_pixels: not a point on the screen: %s\n", argv[i]);
        status = 2;
        break;
      }
      printf("%06lX\n", Rgb(image, x, y));
    }
  }
  XDestroyImage(image);
  XCloseDisplay(display);
  return status;
}
