#!/usr/bin/python3
"""What the scripts that drive the real program share on the python side: the controls found by their
accessible names on the accessibility bus (AT-SPI), where they are on the screen, and whether the window
manager takes windows in yet. Imported by the python scripts; session.sh calls it as a command:

session.py window-manager-ready                 waits until the window manager manages new windows
session.py spot [--enabled] [--in TITLE] [--at WHERE] NAME
                                                prints "XWINDOW<TAB>X<TAB>Y<TAB>TITLE": a point of the
                                                showing (and enabled) control NAME in its window's pixels,
                                                that window's X id ("-" without an X display) and title
session.py past-alarm-guard                     waits out the moment after an alarm dialog opens or is
                                                rewritten in which its buttons take no input
session.py describe NAME...                     prints "NAME: 'DESCRIPTION'" for each control, as a screen
                                                reader reads a cell's text; status 1 if one is missing

WHERE is "centre" (the default), "upper" or "lower" (halfway into the upper or lower half: a spin
control's arrows), or "left+N" (N pixels in from the left edge, halfway down).

Needs /usr/bin/python3 (Debian's, which has gi and Xlib), a program started with
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 and the accessibility bus on the session bus."""
import os
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


class NotFound(Exception):
    pass


# How long an alarm dialog's buttons take no keys and no clicks after it maps and after each rewrite
# (kAnswerGuardSeconds in board/answer_guard.h), with a margin for the display server's delivery.
ALARM_GUARD_SECONDS = 1.0 + 0.3


def past_alarm_guard():
    """Waits until a key or click on the alarm dialog that has just opened or been rewritten counts. A key
    sent to it meanwhile starts the moment again."""
    time.sleep(ALARM_GUARD_SECONDS)


def _walk(node, top, visit):
    """visit(node, top) for node and everything under it; top is the window it lies in."""
    try:
        visit(node, top)
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None:
                _walk(child, top or child, visit)
    except Exception:  # a node that went away while it was read
        pass


def walk_desktop(visit):
    """visit(node, window) for every object of every program on the bus, window being the top-level
    object (frame, dialog, alert) that holds it."""
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        if application is not None:
            _walk(application, None, visit)


def find_in(node, name, role=None):
    """The first object under node (node too) with that name and, if given, that role; or None."""
    found = []

    def visit(candidate, _):
        if not found and candidate.get_name() == name and (role is None or candidate.get_role_name() == role):
            found.append(candidate)

    _walk(node, node, visit)
    return found[0] if found else None


def _showing(node, enabled):
    states = node.get_state_set()
    return (states.contains(Atspi.StateType.SHOWING) and states.contains(Atspi.StateType.VISIBLE)
            and (not enabled or states.contains(Atspi.StateType.ENABLED)))


def find(name, role=None, window=None, enabled=False, seconds=10):
    """The one showing object on the bus with that name (and role), in the window of that title if
    given, and enabled if asked, as (object, its window); waits for it up to seconds. Two of them are
    an error: a script that means one must say in which window."""
    deadline = time.monotonic() + seconds
    problem = f"{name!r} is not on the bus"
    while True:
        matches = []

        def visit(node, top):
            if top is None or node.get_name() != name or (role is not None and node.get_role_name() != role):
                return  # top is None for a program itself, which is named as its main window is
            if window is not None and top.get_name() != window:
                return
            if _showing(node, enabled):
                matches.append((node, top))

        walk_desktop(visit)
        if len(matches) == 1:
            return matches[0]
        if len(matches) > 1:
            problem = f"{name!r} is in more than one window: {[top.get_name() for _, top in matches]}"
        if time.monotonic() >= deadline:
            raise NotFound(problem + (f" in {window!r}" if window else "") + (" and enabled" if enabled else ""))
        time.sleep(0.1)


def descriptions(names):
    """{name: description} of the named objects on the bus now (a cell's text is its description)."""
    wanted = set(names)
    found = {}

    def visit(node, _):
        name = node.get_name()
        if name in wanted and name not in found:
            found[name] = node.get_description() or ""

    walk_desktop(visit)
    return found


def _x_window(title, pid, seconds):
    """The X id of the viewable client window of process pid with that title."""
    from Xlib import X, Xatom, display

    screen = display.Display()
    try:
        pid_atom = screen.intern_atom("_NET_WM_PID")
        deadline = time.monotonic() + seconds
        while True:
            pending = [screen.screen().root]
            while pending:
                window = pending.pop()
                try:
                    pending.extend(window.query_tree().children)
                    if window.get_wm_name() != title or window.get_attributes().map_state != X.IsViewable:
                        continue
                    owner = window.get_full_property(pid_atom, Xatom.CARDINAL)
                    if owner is not None and owner.value[0] == pid:
                        return window.id, window.get_geometry()
                except Exception:  # a window that went away while it was read
                    continue
            if time.monotonic() >= deadline:
                raise NotFound(f"no viewable X window {title!r} of process {pid}")
            time.sleep(0.1)
    finally:
        screen.close()


class Spot:
    """A point of a control in the pixels of its window (its client area), with that window."""

    def __init__(self, xwindow, x, y, title):
        self.xwindow, self.x, self.y, self.title = xwindow, x, y, title

    def line(self):
        return f"{self.xwindow if self.xwindow is not None else '-'}\t{self.x}\t{self.y}\t{self.title}"


def spot(name, window=None, at="centre", enabled=False, seconds=10):
    """Where to point at the showing (and, if asked, enabled) control of that name: see the module's
    description for at."""
    node, top = find(name, window=window, enabled=enabled, seconds=seconds)
    # In Qt's device-independent pixels, from the screen extents: Qt 6.4's window coordinates are off
    # (the size gets the window's position added, and a dialog's are not relative to it at all). The
    # window's real size on the X server gives the scale.
    extents = node.get_extents(Atspi.CoordType.SCREEN)
    window_extents = top.get_extents(Atspi.CoordType.SCREEN)
    left, top_edge = extents.x - window_extents.x, extents.y - window_extents.y
    width, height = extents.width, extents.height
    if at == "centre":
        x, y = left + width / 2, top_edge + height / 2
    elif at == "upper":
        x, y = left + width / 2, top_edge + height / 4
    elif at == "lower":
        x, y = left + width / 2, top_edge + 3 * height / 4
    elif at.startswith("left+"):
        x, y = left + int(at[5:]), top_edge + height / 2
    else:
        raise ValueError(f"no such place in a control: {at!r}")
    xwindow, scale = None, 1.0
    if os.environ.get("DISPLAY"):
        xwindow, geometry = _x_window(top.get_name(), node.get_process_id(), seconds)
        if window_extents.width > 0:
            scale = geometry.width / window_extents.width
    return Spot(xwindow, int(x * scale), int(y * scale), top.get_name())


def wait_for_window_manager(seconds=10):
    """Waits until the window manager on $DISPLAY really manages new windows: it may announce itself
    before it does, and a window mapped in that moment is never shown. Maps a small probe window every
    quarter second until the window manager has taken it in (reparented it and left it viewable)."""
    from Xlib import X, display

    screen = display.Display()
    root = screen.screen().root
    deadline = time.monotonic() + seconds
    try:
        while time.monotonic() < deadline:
            probe = root.create_window(0, 0, 10, 10, 0, screen.screen().root_depth)
            probe.map()
            screen.sync()
            for _ in range(5):
                time.sleep(0.05)
                if probe.query_tree().parent != root and probe.get_attributes().map_state == X.IsViewable:
                    probe.destroy()
                    screen.sync()
                    return True
            probe.destroy()
            screen.sync()
        return False
    finally:
        screen.close()


def main(args):
    command = args[0] if args else ""
    if command == "window-manager-ready":
        if wait_for_window_manager():
            return 0
        print("the window manager never took a window in", file=sys.stderr)
        return 1
    if command == "spot":
        options, rest = {"--in": None, "--at": "centre", "--enabled": False}, args[1:]
        while len(rest) > 1 and rest[0] in options:
            if rest[0] == "--enabled":
                options["--enabled"], rest = True, rest[1:]
            else:
                options[rest[0]], rest = rest[1], rest[2:]
        if len(rest) != 1:
            print("usage: session.py spot [--enabled] [--in TITLE] [--at WHERE] NAME", file=sys.stderr)
            return 2
        try:
            print(spot(rest[0], window=options["--in"], at=options["--at"], enabled=options["--enabled"]).line())
        except NotFound as missing:
            print(missing, file=sys.stderr)
            return 1
        return 0
    if command == "past-alarm-guard":
        past_alarm_guard()
        return 0
    if command == "describe":
        wanted = args[1:]
        deadline = time.monotonic() + 10
        found = descriptions(wanted)
        while not all(name in found for name in wanted) and time.monotonic() < deadline:
            time.sleep(0.3)
            found = descriptions(wanted)
        for name in wanted:
            if name in found:
                print(f"{name}: {found[name]!r}")
        missing = [name for name in wanted if name not in found]
        if missing:
            print("not on the bus: " + ", ".join(missing))
            return 1
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
