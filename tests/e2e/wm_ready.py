#!/usr/bin/python3
"""Waits until the window manager on $DISPLAY really manages new windows: it may announce itself
before it does, and a window mapped in that moment is never shown. Maps a small probe window every
quarter second until the window manager has taken it in (reparented it and left it viewable)."""
import sys
import time

from Xlib import X, display


def main():
    screen = display.Display()
    root = screen.screen().root
    deadline = time.time() + 10
    while time.time() < deadline:
        probe = root.create_window(0, 0, 10, 10, 0, screen.screen().root_depth)
        probe.map()
        screen.sync()
        for _ in range(5):
            time.sleep(0.05)
            if probe.query_tree().parent != root and probe.get_attributes().map_state == X.IsViewable:
                probe.destroy()
                screen.sync()
                return 0
        probe.destroy()
        screen.sync()
    print("the window manager never took a window in")
    return 1


if __name__ == "__main__":
    sys.exit(main())
