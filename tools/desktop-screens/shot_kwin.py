#!/usr/bin/python3
"""Saves a screenshot of a running kwin_wayland as PNG: python3 shot_kwin.py OUT.png

KWin writes the raw pixels (32-bit, BGRA) into a pipe while the call runs; they are read in a
thread of their own and turned into PNG by ImageMagick's convert.
"""
import os
import subprocess
import sys
import threading
import time

from gi.repository import Gio, GLib

out = sys.argv[1]
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
read_end, write_end = os.pipe()
fds = Gio.UnixFDList.new()
index = fds.append(write_end)
os.close(write_end)
chunks = []


def read_all():
    while True:
        chunk = os.read(read_end, 1 << 20)
        if not chunk:
            break
        chunks.append(chunk)


reader = threading.Thread(target=read_all, daemon=True)
reader.start()
options = {"include-cursor": GLib.Variant("b", False)}
reply, _ = bus.call_with_unix_fd_list_sync(
    "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2",
    "CaptureActiveScreen", GLib.Variant("(a{sv}h)", (options, index)),
    GLib.VariantType("(a{sv})"), 0, 15000, fds, None)
meta = reply.unpack()[0]
width, height, stride = meta["width"], meta["height"], meta["stride"]
deadline = time.time() + 10
while sum(map(len, chunks)) < stride * height and time.time() < deadline:
    time.sleep(0.1)
data = b"".join(chunks)
rows = b"".join(data[y * stride:y * stride + width * 4] for y in range(height))
raw = out + ".bgra"
with open(raw, "wb") as f:
    f.write(rows)
subprocess.run(["convert", "-size", "%dx%d" % (width, height), "-depth", "8", "bgra:" + raw,
                "-alpha", "off", out], check=True)
os.remove(raw)
