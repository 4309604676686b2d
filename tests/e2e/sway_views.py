"""The windows sway shows, from `swaymsg -t get_tree` on standard input, one a line:
NAME<TAB>WORKSPACE<TAB>X<TAB>Y<TAB>STATE, where X, Y are the top-left corner of the window's content on
the output and STATE lists "focused" and "urgent" where they hold ("-" for neither)."""
import json
import sys


def walk(node, workspace):
    if node.get("type") == "workspace":
        workspace = node["name"]
    if node.get("type") in ("con", "floating_con") and node.get("app_id") is not None:
        rect, inner = node["rect"], node["window_rect"]
        state = ",".join(s for s in ("focused", "urgent") if node.get(s)) or "-"
        print(f"{node['name']}\t{workspace}\t{rect['x'] + inner['x']}\t{rect['y'] + inner['y']}\t{state}")
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child, workspace)


walk(json.load(sys.stdin), None)
