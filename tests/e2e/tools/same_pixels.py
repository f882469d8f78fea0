#!/usr/bin/python3
# same_pixels.py SCREEN.png PICTURE.png LEFT TOP X Y WIDTH HEIGHT: whether the block
# (X, Y, WIDTH, HEIGHT) of PICTURE, an opaque part of it, appears on SCREEN pixel for pixel
# with PICTURE's origin at (LEFT, TOP). Prints the first differing pixel when it does not.
import sys

import gi

gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf  # noqa: E402


def pixel(pixbuf, data, x, y):
    at = y * pixbuf.get_rowstride() + x * pixbuf.get_n_channels()
    return tuple(data[at:at + pixbuf.get_n_channels()])


screen = GdkPixbuf.Pixbuf.new_from_file(sys.argv[1])
picture = GdkPixbuf.Pixbuf.new_from_file(sys.argv[2])
left, top, x0, y0, width, height = (int(a) for a in sys.argv[3:9])
screen_data = screen.get_pixels()
picture_data = picture.get_pixels()
for y in range(y0, y0 + height):
    for x in range(x0, x0 + width):
        want = pixel(picture, picture_data, x, y)
        if len(want) == 4 and want[3] != 255:
            sys.exit(f"the picture is not opaque at {x},{y}")
        got = pixel(screen, screen_data, left + x, top + y)
        if any(abs(a - b) > 2 for a, b in zip(got[:3], want[:3])):
            sys.exit(f"at {x},{y} of the picture: screen {got[:3]}, picture {want[:3]}")
