#!/usr/bin/python3
"""Runs JavaScript inside GNOME Shell (org.gnome.Shell.Eval, open in its unsafe mode) and prints
what it returned: a string as it is, anything else as JSON. Exits 1 when the Shell reports an error.
usage: shell_eval.py SCRIPT"""
import json
import sys

from gi.repository import Gio, GLib

bus = Gio.bus_get_sync(Gio.BusType.SESSION)
try:
    ok, result = bus.call_sync("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval",
                               GLib.Variant("(s)", (sys.argv[1],)), GLib.VariantType("(bs)"),
                               Gio.DBusCallFlags.NONE, 10000, None).unpack()
except GLib.Error as error:
    sys.exit(f"no answer from the Shell: {error.message}")
if not ok:
    sys.exit(f"the Shell says: {result}")
value = json.loads(result) if result else None
print(value if isinstance(value, str) else json.dumps(value))
