#!/usr/bin/python3
"""The windows an X11 window manager manages, as it announces them (EWMH), bottom of the stack
first, the desktop's own panels and background left out, one line a window: title, minimized, focused, demands attention, and the frame's x, y, width,
height on the screen (tab-separated)."""
from Xlib import X, Xatom, Xutil, display, error

screen = display.Display()
root = screen.screen().root
atom = screen.intern_atom


def prop(window, name, kind=X.AnyPropertyType):
    value = window.get_full_property(atom(name), kind)
    return value.value if value else None


def stacked_clients():
    """The managed windows, bottom first; xfwm4 4.18 keeps no _NET_CLIENT_LIST_STACKING, and there
    the order of the window manager's frames among the root's children tells."""
    stacking = prop(root, "_NET_CLIENT_LIST_STACKING")
    if stacking:
        return list(stacking)
    clients = set(prop(root, "_NET_CLIENT_LIST") or [])
    order = {frame.id: i for i, frame in enumerate(root.query_tree().children)}

    def frame_of(wid):
        window = screen.create_resource_object("window", wid)
        while True:
            parent = window.query_tree().parent
            if parent.id == root.id:
                return order.get(window.id, -1)
            window = parent

    placed = []
    for wid in clients:
        try:
            placed.append((frame_of(wid), wid))
        except error.BadWindow:
            pass
    return [wid for _, wid in sorted(placed)]


active = (prop(root, "_NET_ACTIVE_WINDOW") or [0])[0]
desktop_parts = {atom("_NET_WM_WINDOW_TYPE_DOCK"), atom("_NET_WM_WINDOW_TYPE_DESKTOP")}
for wid in stacked_clients():
    window = screen.create_resource_object("window", wid)
    try:
        if desktop_parts & set(prop(window, "_NET_WM_WINDOW_TYPE") or []):
            continue  # Plasma's panel stays above every window
        name = prop(window, "_NET_WM_NAME", atom("UTF8_STRING"))
        title = name.decode() if name is not None else (window.get_wm_name() or "")
        states = set(prop(window, "_NET_WM_STATE") or [])
        wm_state = window.get_wm_state()
        hints = window.get_wm_hints()
        minimized = (wm_state is not None and wm_state.state == Xutil.IconicState) or \
            atom("_NET_WM_STATE_HIDDEN") in states
        attention = atom("_NET_WM_STATE_DEMANDS_ATTENTION") in states or \
            bool(hints and hints.flags & Xutil.UrgencyHint)
        geometry = window.get_geometry()
        origin = window.translate_coords(root, 0, 0)
        left, right, top, bottom = prop(window, "_NET_FRAME_EXTENTS") or [0, 0, 0, 0]
    except error.BadWindow:  # went while it was read
        continue
    x, y = -origin.x - left, -origin.y - top
    print("\t".join(str(v) for v in (
        title, str(minimized).lower(), str(wid == active).lower(), str(attention).lower(),
        x, y, geometry.width + left + right, geometry.height + top + bottom)))
