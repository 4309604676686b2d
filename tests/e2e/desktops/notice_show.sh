#!/usr/bin/env bash
# "Show" keeps the alarm's notification: a click on its body (xfce4-notifyd shows that action as a
# button of its own, left of Acknowledge and Cancel) brings the board forward, and the
# notification stays with its buttons while the alarm rings; on xfce4-notifyd its Acknowledge
# then answers the alarm. Under openbox, dunst runs Show on a middle click and closes the
# notification; it shows the notification's actions in a menu of its own. Plasma runs Show on a click
# on the body of its popup, which has Acknowledge and Cancel below.
# usage: notice_show.sh PROGRAM [DESKTOP...]   (gnome-wayland, gnome-x11, xfwm4, openbox, plasma-x11)
#        exits 1 with what it saw where the notification or its buttons go
set -u
program=$(realpath "$1")
shift
# shellcheck disable=SC2016
tray_js='Main.messageTray.getSources().map(s => s.notifications.filter(n => n.title.startsWith("Event #"))
    .map(n => `${n.title} [${(n.actions || []).map(a => a.label).join(", ")}]`).join("\n")).filter(t => t).join("\n")'
status=0
[ $# -gt 0 ] || set -- gnome-wayland xfwm4
for desktop in "$@"; do
    (
        . "$(dirname "$0")/desktop.sh"
        . "$desktops_dir/faults.sh"
        failed_shot=$shots/$desktop-notice-show-failed.png
        # notice: the alarm's notification as the desktop shows it, or nothing
        notice() {
            case $desktop in
            gnome-*) shell_eval "$tray_js" ;;
            plasma-x11) local id
               for id in $(as_desktop xdotool search --class '^plasmashell$' 2>/dev/null); do
                   as_desktop xwininfo -id "$id" | grep -q 'Map State: IsViewable' || continue
                   eval "$(as_desktop xdotool getwindowgeometry --shell "$id")"
                   # the panel and the desktop span the screen; a popup is narrower
                   [ "$WIDTH" -lt 600 ] && echo "popup $id at $X,$Y"
               done ;;
            openbox) local shown
               shown=$(as_desktop dunstctl count displayed 2>/dev/null) && [ "${shown:-0}" -gt 0 ] &&
                   echo "dunst shows $shown" ;;
            *) local id
               for id in $(as_desktop xdotool search --class xfce4-notifyd 2>/dev/null); do
                   as_desktop xwininfo -id "$id" | grep -q 'Map State: IsViewable' &&
                       eval "$(as_desktop xdotool getwindowgeometry --shell "$id")" && echo "window $id at $X,$Y"
               done ;;
            esac
        }
        with_buttons() {
            case $desktop in
            gnome-*) notice | grep -q '\[Acknowledge, Cancel\]' ;;
            *) [ -n "$(notice)" ] ;;   # xfce4-notifyd, dunst and Plasma show them with the notification
            esac
        }
        # notice_button X: a click X pixels into the row of xfce4-notifyd's buttons
        notice_button() {
            local id X Y
            id=$(as_desktop xdotool search --class xfce4-notifyd | tail -1)
            [ -n "$id" ] || fail "no notification window"
            eval "$(as_desktop xdotool getwindowgeometry --shell "$id")"
            click $((X + $1)) $((Y + 86))
        }
        echo "== $desktop"
        start_desktop "$desktop"
        start_board
        start_row 1 1
        minimize Varnock
        set_clock 12:01:30
        wait_window 'Event # 1' 20 || fail "no alarm dialog"
        until_true 10 with_buttons || fail "row 1 expired: no notification with Acknowledge and Cancel"
        echo "row 1 expired, the board minimized; the notification: $(notice)"
        shot notice-show-1-expiry
        case $desktop in
        gnome-*) shell_eval 'Main.messageTray.getSources().forEach(s => s.notifications
            .filter(n => n.title.startsWith("Event #")).forEach(n => n.activate())); ""' >/dev/null ;;
        plasma-x11) read -r _ id _ <<<"$(notice | tail -1)"
            eval "$(as_desktop xdotool getwindowgeometry --shell "$id")"
            click $((X + 100)) $((Y + 50)) ;;   # on the body's text, above the buttons
        openbox) id=$(as_desktop xdotool search --class '^Dunst$' | tail -1)
            [ -n "$id" ] || fail "no dunst window"
            eval "$(as_desktop xdotool getwindowgeometry --shell "$id")"
            as_desktop xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) sleep 0.05 click 2 ;;
        *) notice_button 64 ;;
        esac
        sleep 3
        until_true 5 with_buttons || fail "three seconds after Show, the alarm still on: the notification or its buttons are gone"
        say "three seconds after Show; the notification: $(notice)"
        # GNOME keeps it in its list, under the clock: open there for the screenshot
        case $desktop in gnome-*) shell_eval 'Main.panel.statusArea.dateMenu.menu.open(); ""' >/dev/null && sleep 1 ;; esac
        shot notice-show-2-shown
        if [ "$desktop" = xfwm4 ]; then
            notice_button 172
            until_true 5 eval '! has_window "Event # 1"' || fail "the notification's Acknowledge left the alarm dialog open"
            say "the notification's Acknowledge answered the alarm"
        fi
    ) || status=1
done
exit $status
