#!/usr/bin/python3
"""Finds a window's controls as a screen reader does, over the accessibility bus, and prints one line
a control that has an accessible name: the name, then its x, y, width and height (tab-separated),
inside the window's content, or on the screen with --screen (right on X11 only); then a line
"window X Y WIDTH HEIGHT" for the content itself. Waits up to 20 s until the window and the
controls named on the command line are all there.
usage: cells.py [--screen] WINDOW-TITLE NAME..."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def walk(node, found, coords):
    try:
        name = node.get_name()
        if name and node.get_role() != Atspi.Role.FRAME:
            extents = node.get_extents(coords)
            found.setdefault(name, (extents.x, extents.y, extents.width, extents.height))
        for i in range(node.get_child_count()):
            walk(node.get_child_at_index(i), found, coords)
    except Exception:  # a node that went away while it was read
        pass


def main():
    args = sys.argv[1:]
    coords = Atspi.CoordType.WINDOW
    if args[0] == "--screen":
        coords = Atspi.CoordType.SCREEN
        args = args[1:]
    title, wanted = args[0], args[1:]
    deadline = time.time() + 20
    while True:
        found, size = {}, None
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            try:
                app = desktop.get_child_at_index(i)
                for j in range(app.get_child_count()):
                    top = app.get_child_at_index(j)
                    if top.get_name() == title:
                        extents = top.get_extents(coords)
                        size = (extents.x, extents.y, extents.width, extents.height)
                        walk(top, found, coords)
            except Exception:
                pass
        if size and all(name in found for name in wanted):
            break
        if time.time() > deadline:
            missing = [name for name in wanted if name not in found]
            sys.exit(f"not found over the accessibility bus: {title if not size else ', '.join(missing)}")
        time.sleep(0.3)
    for name, (x, y, width, height) in found.items():
        print(f"{name}\t{x}\t{y}\t{width}\t{height}")
    print("window\t" + "\t".join(str(v) for v in size))


sys.exit(main())
