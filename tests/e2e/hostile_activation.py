"""Calls of org.freedesktop.Application that another program on the session bus may make.

hostile_activation.py flood N   N Activate calls at once, each with a token of a kilobyte, all answered
hostile_activation.py refused   each oversized call is refused with InvalidArgs, and a fitting one is not
"""
import sys

import dbus
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

DBusGMainLoop(set_as_default=True)
app = dbus.Interface(
    dbus.SessionBus().get_object("io.github.varnock.Varnock", "/io/github/varnock/Varnock"),
    "org.freedesktop.Application")


def answer(method, *args):
    try:
        getattr(app, method)(*args, timeout=120)
        return "answered"
    except dbus.DBusException as e:
        return e.get_dbus_name()


if sys.argv[1] == "flood":
    loop = GLib.MainLoop()
    left = [int(sys.argv[2])]
    failed = []

    def done(*error):
        failed.extend(error)
        left[0] -= 1
        if left[0] == 0:
            loop.quit()
    for i in range(left[0]):
        app.Activate({"activation-token": dbus.String(f"{i:06d}" + "x" * 1018)},
                     reply_handler=done, error_handler=done, timeout=120)
    loop.run()
    if failed:
        sys.exit(f"{len(failed)} calls failed, the first: {failed[0]}")
elif sys.argv[1] == "refused":
    big = "x" * (10 << 20)
    no_uris = dbus.Array([], signature="s")
    cases = [
        ("a 10 MB activation token", "Activate", {"activation-token": big}),
        ("a 10 MB activation token, again", "Activate", {"activation-token": big}),
        ("a 10 MB token to Open", "Open", no_uris, {"activation-token": big}),
        ("a 5000-character startup id", "Activate", {"desktop-startup-id": "x" * 5000}),
        ("a 5000-character key", "Activate", {"k" * 5000: ""}),
        ("nine entries", "Activate", {f"key{i}": "v" for i in range(9)}),
        ("100,000 entries", "Activate", {f"key{i}": "v" for i in range(100000)}),
    ]
    faults = []
    for name, method, *args in cases:
        result = answer(method, *args[:-1], dbus.Dictionary(args[-1], signature="sv"))
        if result != "org.freedesktop.DBus.Error.InvalidArgs":
            faults.append(f"{name}: {result}")
    fitting = {"activation-token": "t" * 4096, "desktop-startup-id": "s" * 4096,
               **{f"key{i}": "v" for i in range(6)}}
    if (result := answer("Activate", dbus.Dictionary(fitting, signature="sv"))) != "answered":
        faults.append(f"eight entries of 4096 characters at most were refused: {result}")
    if faults:
        sys.exit("not refused as oversized: " + "; ".join(faults))
