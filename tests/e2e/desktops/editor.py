#!/usr/bin/python3
"""A window of another program to type into: a GTK text editor titled "Editor" that prints each
piece of text typed into it ("typed ' '") as it arrives."""
import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk  # noqa: E402

window = Gtk.Window(title="Editor")
window.set_default_size(400, 300)
view = Gtk.TextView()
view.get_buffer().connect("insert-text", lambda _buffer, _where, text, _length: print(f"typed {text!r}", flush=True))
window.add(view)
window.connect("destroy", Gtk.main_quit)
window.show_all()
print("ready", flush=True)
Gtk.main()
