#!/usr/bin/python3
"""Saves a screenshot of a running gnome-shell as PNG: python3 shot_gnome.py OUT.png

gnome-shell hands screenshots only to a few well-known bus names, so the name of its own
screenshot tool is taken first (on the private session bus of the desktop being looked at).
"""
import sys

from gi.repository import Gio, GLib

out = sys.argv[1]
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
              "RequestName", GLib.Variant("(su)", ("org.gnome.Screenshot", 4)), None, 0, -1,
              None)
reply = bus.call_sync("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                      "org.gnome.Shell.Screenshot", "Screenshot",
                      GLib.Variant("(bbs)", (False, False, out)), None, 0, 20000, None)
if not reply.unpack()[0]:
    sys.exit("gnome-shell took no screenshot")
