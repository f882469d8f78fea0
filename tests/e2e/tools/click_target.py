#!/usr/bin/python3
"""Another program's window for end-to-end tests: a plain window titled "click target" at the
place and size it is given, which reports the presses it gets. Prints "ready" once shown,
then one line "press X Y" (window coordinates) per button press.
Usage: click_target.py X Y WIDTH HEIGHT
"""
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk  # noqa: E402

x, y, width, height = (int(v) for v in sys.argv[1:5])
window = Gtk.Window(title="click target")
# Without a title bar its own area starts where it is put, as the launcher's does.
window.set_decorated(False)
window.set_default_size(width, height)
window.move(x, y)
window.add_events(1 << 8)  # Gdk.EventMask.BUTTON_PRESS_MASK
window.connect("button-press-event",
               lambda _w, e: print("press %d %d" % (e.x, e.y), flush=True))
window.connect("map-event", lambda *a: print("ready", flush=True))
window.connect("destroy", Gtk.main_quit)
window.show_all()
Gtk.main()
