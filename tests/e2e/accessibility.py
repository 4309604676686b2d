#!/usr/bin/python3
"""Reads the running program as a screen reader does, over the accessibility bus: prints each named
cell with its description (the cell's text). usage: accessibility.py NAME..."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def walk(node, found):
    try:
        name = node.get_name()
        if name:
            found.setdefault(name, node.get_description() or "")
        for i in range(node.get_child_count()):
            walk(node.get_child_at_index(i), found)
    except Exception:  # a node that went away while it was read
        pass


def main():
    wanted = sys.argv[1:]
    deadline = time.time() + 10
    found = {}
    while time.time() < deadline:
        found = {}
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            walk(desktop.get_child_at_index(i), found)
        if all(name in found for name in wanted):
            break
        time.sleep(0.3)
    missing = [name for name in wanted if name not in found]
    for name in wanted:
        if name in found:
            print(f"{name}: {found[name]!r}")
    if missing:
        print("not on the bus: " + ", ".join(missing))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
