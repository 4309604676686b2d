# Sourced by desktop.sh: what every desktop on an X server shares (the window list as the window
# manager announces it, xdotool's input, ImageMagick's screenshot), and xfwm4 with xfce4-notifyd.

use_x11_tools() {
    windows() { as_desktop /usr/bin/python3 "$desktops_dir/x11_windows.py"; }
    click() { as_desktop xdotool mousemove "$1" "$2" sleep 0.05 click 1; }
    key() { as_desktop xdotool key "$1"; }
    screenshot() { as_desktop /usr/bin/import -window root "$work_dir/shots/shot.png" && cp "$work_dir/shots/shot.png" "$1"; }
}
# wm_ready: the window manager takes new windows in (it may announce itself before it does)
wm_ready() {
    as_desktop /usr/bin/python3 "$desktops_dir/../../../tools/session/session.py" window-manager-ready >/dev/null ||
        fail "the window manager never took a window in"
}

start_xfwm4() {
    desktop_env+=(XDG_CURRENT_DESKTOP=XFCE XDG_SESSION_TYPE=x11)
    start_x "${screen_width:-1280}x${screen_height:-800}x24"
    start_session_bus org.xfce.xfce4-notifyd.Notifications.service   # xfconfd and xfce4-notifyd start on it when first asked for
    local property type value    # xfwm4_settings: lines of PROPERTY TYPE VALUE
    while read -r property type value; do
        [ -z "$property" ] || as_desktop xfconf-query -c xfwm4 -p "$property" -n -t "$type" -s "$value" ||
            fail "xfwm4 takes no $property"
    done <<<"${xfwm4_settings:-}"
    spawn xfwm4.log xfwm4 --replace --compositor=off
    wm_ready
    use_x11_tools
}

start_openbox() {
    desktop_env+=(XDG_SESSION_TYPE=x11)
    start_x "${screen_width:-1280}x${screen_height:-800}x24"
    start_session_bus org.knopwob.dunst.service   # dunst starts on it when first asked for
    spawn openbox.log openbox --sm-disable
    wm_ready
    use_x11_tools
}

# x11_client NAME: the X window id of the managed window titled NAME (Qt's leader window, never
# managed, has the same title)
x11_client() {
    local managed id
    managed=$(as_desktop xprop -root _NET_CLIENT_LIST | sed 's/.*# //; s/, /\n/g')
    for id in $(as_desktop xdotool search --name "^$1\$"); do
        grep -qix "$(printf '0x%x' "$id")" <<<"$managed" && echo "$id"
    done | tail -1
}
