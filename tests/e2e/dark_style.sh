#!/usr/bin/env bash
# The desktop's dark style, as the desktop portal serves it (org.freedesktop.appearance color-scheme),
# from a mock portal on the test's own session bus: a board started while the desktop prefers dark
# turns dark, a running row's green cell keeps its black text, and the board follows the setting
# when it changes, back to the light palette and to the dark one again. With VARNOCK_SHOTS set, the
# board is left there in each style.
set -u
program=$1
. "$(dirname "$0")/../../tools/session/session.sh"
start_display
start_window_manager
start_accessibility_bus

# The portal's settings: Read answers the colour scheme held (1 prefer dark, 0 no preference), and
# Set changes it and signals the change, as the portal does when the user picks another style.
/usr/bin/python3 -m dbusmock org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
    org.freedesktop.portal.Settings >"$work_dir/portal.log" 2>&1 &
started_pids+=("$!")
timeout 10 gdbus wait --session org.freedesktop.portal.Desktop || fail "the mock portal did not start"
portal() {
    gdbus call --session --dest org.freedesktop.portal.Desktop --object-path /org/freedesktop/portal/desktop \
        --method org.freedesktop.DBus.Mock.AddMethod org.freedesktop.portal.Settings "$@" >/dev/null
}
portal Read ss v 'ret = dbus.UInt32(self.scheme) if list(args) == ["org.freedesktop.appearance", "color-scheme"] else dbus.UInt32(0)'
portal Set u '' 'self.scheme = args[0]; self.EmitSignal("org.freedesktop.portal.Settings", "SettingChanged", "ssv", ["org.freedesktop.appearance", "color-scheme", dbus.UInt32(args[0])])'
set_scheme() {
    gdbus call --session --dest org.freedesktop.portal.Desktop --object-path /org/freedesktop/portal/desktop \
        --method org.freedesktop.portal.Settings.Set "$1" >/dev/null || fail "the mock portal took no setting"
}
set_scheme 1

start_program "$program"
main=$(wait_for_window Varnock)
[ -n "$main" ] || fail "the Varnock window did not appear: $(cat "$work_dir/varnock.log")"
start_row 1 5

# shade SRGB: dark, light or between, for a colour as pixel prints it
shade() {
    local r g b
    IFS=', ' read -r r g b <<<"$(echo "$1" | tr -d 'srgb()')"
    if [ "$r" -lt 100 ] && [ "$g" -lt 100 ] && [ "$b" -lt 100 ]; then
        echo dark
    elif [ "$r" -gt 180 ] && [ "$g" -gt 180 ] && [ "$b" -gt 180 ]; then
        echo light
    else
        echo between
    fi
}
# board_is SHADE: whether the window's margin and the insides of row 2's cells (a free row) are all
# of that shade; says what is not in $not_so
board_is() {
    local name colour
    not_so=
    colour=$(pixel "$main" 3 3)
    [ "$(shade "$colour")" = "$1" ] || not_so="the window is $colour"
    for name in description "remaining time" "finish time"; do
        spot --at left+2 "Event 2 $name"
        colour=$(/usr/bin/convert "$work_dir/shot.png" -format "%[pixel:p{$spot_x,$spot_y}]" info:)
        [ "$(shade "$colour")" = "$1" ] || not_so+=" row 2's $name is $colour"
    done
    [ -z "$not_so" ]
}
wait_for_board() {
    for _ in $(seq 50); do
        board_is "$1" && return 0
        sleep 0.1
    done
    return 1
}
# the running row's remaining time: still green, with black text
green_with_black_text() {
    spot --at left+2 "Event 1 remaining time"
    local back darkest
    back=$(pixel "$spot_window" "$spot_x" "$spot_y")
    [ "$back" = "srgb(0,255,0)" ] || fail "row 1's running cell is $back, not green"
    spot "Event 1 remaining time"
    darkest=$(/usr/bin/convert "$work_dir/shot.png" -crop "60x10+$((spot_x - 30))+$((spot_y - 5))" -colorspace Gray \
        -format "%[fx:int(255*minima)]" info:)
    [ "$darkest" -lt 40 ] || fail "row 1's text on green is not black: its darkest pixel is $darkest of 255"
}
shot() {
    [ -z "${VARNOCK_SHOTS:-}" ] || /usr/bin/import -window "$main" "$VARNOCK_SHOTS/dark-style-$1.png"
}

wait_for_board dark || fail "started while the desktop prefers dark, the board is not dark: $not_so"
green_with_black_text
shot started-dark
echo "started while the desktop prefers dark: the board is dark, the running row green with black text"

set_scheme 0
wait_for_board light || fail "with no preference any more, the board is not light again: $not_so"
green_with_black_text
shot no-preference
echo "no preference: the platform's light palette is back"

set_scheme 1
wait_for_board dark || fail "a change to prefer dark while the board runs did not turn it dark: $not_so"
green_with_black_text
shot changed-to-dark
echo "a change to prefer dark while it runs turned the board dark again"
