#!/usr/bin/python3
"""The whole of kwin's workspace as a PNG, through org.kde.KWin.ScreenShot2 (which kwin opens to any
caller when it runs with KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1). usage: kwin_screenshot.py FILE"""
import os
import subprocess
import sys

from gi.repository import Gio, GLib

bus = Gio.bus_get_sync(Gio.BusType.SESSION)
read_end, write_end = os.pipe()
fds = Gio.UnixFDList.new()
fds.append(write_end)
os.close(write_end)
try:
    reply, _ = bus.call_with_unix_fd_list_sync(
        "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureWorkspace",
        GLib.Variant("(a{sv}h)", ({"native-resolution": GLib.Variant("b", True)}, 0)),
        GLib.VariantType("(a{sv})"), Gio.DBusCallFlags.NONE, 10000, fds, None)
except GLib.Error as error:
    sys.exit(f"kwin took no screenshot: {error.message}")
del fds
meta = reply.unpack()[0]
data = b""
with os.fdopen(read_end, "rb") as pipe:
    while chunk := pipe.read(1 << 20):
        data += chunk
width, height, stride = meta["width"], meta["height"], meta["stride"]
rows = b"".join(data[y * stride:y * stride + width * 4] for y in range(height))
# QImage's 32-bit formats in memory on a little-endian machine: blue, green, red, alpha
subprocess.run(["/usr/bin/convert", "-size", f"{width}x{height}", "-depth", "8", "bgra:-", "-alpha", "off",
                sys.argv[1]], input=rows, check=True)
