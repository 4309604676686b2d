# Sourced by desktop.sh: kwin 5.27 as the window manager of an Xvfb, or as a virtual Wayland
# compositor. Its window state comes from KWin scripts, whose print() lands in kwin's log.

# start_kwin_x11 [NOTIFICATION-SERVICE]: without plasmashell, xfce4-notifyd shows the notifications
start_kwin_x11() {
    desktop_env+=(XDG_CURRENT_DESKTOP=KDE XDG_SESSION_TYPE=x11 KDE_FULL_SESSION=true KDE_SESSION_VERSION=5)
    start_x "${screen_width:-1280}x${screen_height:-800}x24"
    # kglobalaccel starts on it when first asked for
    start_session_bus "${1:-org.xfce.xfce4-notifyd.Notifications.service}"
    kwin_settings
    spawn kwin.log QT_LOGGING_RULES=kwin_scripting=true kwin_x11 --replace
    until_true 30 bus_has org.kde.KWin || fail "kwin_x11 did not start: $(tail -5 "$work_dir/kwin.log")"
    wm_ready
    use_x11_tools
    # The first key of xdotool's keyboard switches the server's keymap to that device's, and
    # kglobalaccel, regrabbing its keys then, misses that key (an Alt+F4 did nothing): one harmless
    # key first.
    key Shift_L
}

# start_plasmashell: Plasma's panel, task bar and notifications, on kwin_x11
start_plasmashell() {
    spawn plasmashell.log plasmashell --no-respawn
    until_true 30 bus_has org.freedesktop.Notifications ||
        fail "plasmashell did not take the notifications: $(tail -5 "$work_dir/plasmashell.log")"
}

start_kwin_wayland() {
    desktop_env+=(XDG_CURRENT_DESKTOP=KDE XDG_SESSION_TYPE=wayland KDE_FULL_SESSION=true KDE_SESSION_VERSION=5)
    start_session_bus org.xfce.xfce4-notifyd.Notifications.service
    kwin_settings
    # /usr/bin/kwin_wayland carries a file capability (cap_sys_resource) that no one may exec in a
    # container that forbids it: a copy runs without it.
    cp /usr/bin/kwin_wayland "$work_dir/kwin_wayland" && chmod 755 "$work_dir/kwin_wayland" || fail "cannot copy kwin_wayland"
    spawn kwin.log QT_LOGGING_RULES=kwin_scripting=true KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
        KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 "$work_dir/kwin_wayland" --virtual --width "${screen_width:-1280}" \
        --height "${screen_height:-800}" --socket varnock-kwin
    until_true 30 bus_has org.kde.KWin || fail "kwin_wayland did not start: $(tail -5 "$work_dir/kwin.log")"
    until_true 10 test -S "$run_dir/varnock-kwin" || fail "kwin_wayland opened no socket"
    desktop_env+=(WAYLAND_DISPLAY=varnock-kwin)
    # The fake input device lives as long as this pipe is open.
    exec {kwin_input_fd}> >(as_desktop /usr/bin/python3 "$desktops_dir/kwin_input.py" >"$work_dir/input.log" 2>&1)
    until_true 10 grep -q ready "$work_dir/input.log" || fail "no fake input: $(cat "$work_dir/input.log")"
    windows() { kwin_windows; }
    click() { kwin_input "click $1 $2"; }
    key() { kwin_input "key $(evdev_codes "$1")"; }
    screenshot() { as_desktop /usr/bin/python3 "$desktops_dir/kwin_screenshot.py" "$work_dir/shots/shot.png" &&
        cp "$work_dir/shots/shot.png" "$1"; }
}

# kwin_settings: kwinrc_settings, lines of GROUP KEY VALUE, into the desktop's kwinrc (KConfig
# merges a group written twice)
kwin_settings() {
    local group key value
    "${as_user[@]}" mkdir -p "$home/.config"
    while read -r group key value; do
        [ -z "$group" ] || printf '[%s]\n%s=%s\n' "$group" "$key" "$value" >>"$home/.config/kwinrc"
    done <<<"${kwinrc_settings:-}"
}

kwin_input() {
    local before
    before=$(grep -c '^ok' "$work_dir/input.log")
    echo "$1" >&"$kwin_input_fd"
    until_true 5 input_done "$before" || fail "the fake input stopped: $(tail -2 "$work_dir/input.log")"
}
input_done() { [ "$(grep -c '^ok' "$work_dir/input.log")" -gt "$1" ]; }
# evdev_codes KEY: the evdev codes of a key or chord such as Alt+F4
evdev_codes() {
    local part codes=()
    for part in ${1//+/ }; do
        case $part in
        space) codes+=(57) ;; Return) codes+=(28) ;; Escape) codes+=(1) ;; Tab) codes+=(15) ;;
        Alt | alt) codes+=(56) ;; Control | ctrl) codes+=(29) ;; Shift | shift) codes+=(42) ;;
        F4) codes+=(62) ;; a) codes+=(30) ;; x) codes+=(45) ;;
        *) fail "no evdev code for $part" ;;
        esac
    done
    echo "${codes[*]}"
}

# kwin_script JS: runs JS in kwin and prints what it print()ed
kwin_script() {
    local name file id
    name=varnock-$RANDOM$RANDOM
    file=$work_dir/shots/$name.js
    printf 'const say = line => print("%s " + line);\n%s\nprint("%s end");\n' "$name" "$1" "$name" >"$file"
    chmod 644 "$file"
    id=$(as_desktop gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.kde.kwin.Scripting.loadScript "$file" "$name") || return 1
    as_desktop gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.kde.kwin.Scripting.start >/dev/null
    until_true 10 grep -q "^js: $name end" "$work_dir/kwin.log" || { echo "the KWin script did not run: $id" >&2; return 1; }
    as_desktop gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.kde.kwin.Scripting.unloadScript "$name" >/dev/null
    rm -f "$file"
    sed -n "s/^js: $name //p" "$work_dir/kwin.log" | grep -vx end
}
kwin_windows() {
    kwin_script 'workspace.clientList().filter(c => c.normalWindow || c.dialog)
        .sort((a, b) => a.stackingOrder - b.stackingOrder).forEach(c => {
        const g = c.frameGeometry;
        say([c.caption, c.minimized, c.active, c.demandsAttention, g.x, g.y, g.width, g.height].join("\t"));
    });'
}
