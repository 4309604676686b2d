#!/usr/bin/python3
"""A window of another program to type into: a GTK text editor titled "Editor" that prints each
piece of text typed into it ("typed ' '") as it arrives. With a program, Ctrl+Return in it starts
that program as a program started from the editor is: with GTK's launch context, which asks the
Wayland compositor for an activation token for it. With --maximized or --fullscreen it asks the
window manager for that state, as a user does who works in it.
usage: editor.py [--maximized | --fullscreen] [PROGRAM]"""
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gio, GLib, Gtk  # noqa: E402

state = sys.argv.pop(1) if len(sys.argv) > 1 and sys.argv[1] in ("--maximized", "--fullscreen") else None


def on_key(window, event):
    if len(sys.argv) < 2 or event.keyval != Gdk.KEY_Return or not event.state & Gdk.ModifierType.CONTROL_MASK:
        return False
    program = Gio.AppInfo.create_from_commandline(GLib.shell_quote(sys.argv[1]), None,
                                                  Gio.AppInfoCreateFlags.SUPPORTS_STARTUP_NOTIFICATION)
    program.launch([], window.get_display().get_app_launch_context())
    print("launched", flush=True)
    return True


window = Gtk.Window(title="Editor")
window.set_default_size(400, 300)
view = Gtk.TextView()
view.get_buffer().connect("insert-text", lambda _buffer, _where, text, _length: print(f"typed {text!r}", flush=True))
window.add(view)
window.connect("key-press-event", on_key)
window.connect("destroy", Gtk.main_quit)
if state == "--maximized":
    window.maximize()
elif state == "--fullscreen":
    window.fullscreen()
window.show_all()
print("ready", flush=True)
Gtk.main()
