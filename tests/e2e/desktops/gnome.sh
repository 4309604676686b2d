# Sourced by desktop.sh: GNOME Shell 43, headless on Wayland or as the window manager of an Xvfb. It
# needs a system bus with logind on it (a mock here), and its unsafe mode opens Eval and Screenshot.

start_gnome() {
    local mode=$1
    spawn system-bus.log dbus-daemon --config-file=/usr/share/dbus-1/session.conf --nofork \
        --address="unix:path=$run_dir/system-bus"
    until_true 10 test -S "$run_dir/system-bus" || fail "the system bus did not start"
    spawn logind.log /usr/bin/python3 -m dbusmock --system --template logind
    until_true 10 as_desktop gdbus introspect --system --dest org.freedesktop.login1 \
        --object-path /org/freedesktop/login1 >/dev/null 2>&1 || fail "no mock logind: $(cat "$work_dir/logind.log")"
    desktop_env+=(XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome GSETTINGS_BACKEND=dconf)
    # The program's desktop entry, in a prefix of the test's own, runs $work_dir/launch (which
    # shell_launch writes): the Shell reads its entries once, at its start.
    "${as_user[@]}" mkdir -p "$work_dir/share/applications"
    sed "s|^Exec=.*|Exec=$work_dir/launch|" "$desktops_dir/../../../resources/io.github.varnock.Varnock.desktop" \
        >"$work_dir/share/applications/io.github.varnock.Varnock.desktop"
    # The Shell warns once, in a banner over the windows, that it has no screen lock without GDM.
    "${as_user[@]}" mkdir -p "$home/.local/share/gnome-shell"
    "${as_user[@]}" touch "$home/.local/share/gnome-shell/lock-warning-shown"
    printf '#!/bin/sh\nexit 1\n' >"$work_dir/launch"    # an entry whose program is missing is hidden
    chmod 755 "$work_dir/launch"
    desktop_env+=(XDG_DATA_DIRS="$work_dir/share:/usr/local/share:/usr/share")
    if [ "$mode" = wayland ]; then
        desktop_env+=(XDG_SESSION_TYPE=wayland)
        start_session_bus
        # RUNNING_UNDER_GDM: its Xwayland on :1024 and up, clear of the Xvfbs of other tests
        start_shell RUNNING_UNDER_GDM=1 gnome-shell --headless --wayland --unsafe-mode \
            --virtual-monitor "${screen_width:-1280}x${screen_height:-800}" --wayland-display varnock-wayland
        desktop_env+=(WAYLAND_DISPLAY=varnock-wayland)
    else
        desktop_env+=(XDG_SESSION_TYPE=x11)
        start_x "${screen_width:-1280}x${screen_height:-800}x24"
        start_session_bus
        start_shell gnome-shell --x11 --replace --unsafe-mode -d "$display"
    fi
    # The Shell starts in its overview; a user at work is out of it.
    shell_eval 'Main.overview.hide(); ""' >/dev/null
    until_true 10 shell_is 'String(!Main.overview.visible && !Main.overview.animationInProgress)' true ||
        fail "the overview stayed"
    if [ "$mode" = wayland ]; then
        # Xwayland starts when its first client comes; its display is known at once.
        display=$(shell_eval 'GLib.getenv("DISPLAY") || ""')
        [ -n "$display" ] && desktop_env+=(DISPLAY="$display")
        local xauthority
        xauthority=$(shell_eval 'GLib.getenv("XAUTHORITY") || ""')
        [ -n "$xauthority" ] && desktop_env+=(XAUTHORITY="$xauthority")
        # What the bus starts from now on (the desktop portal among them) finds the displays, as a
        # GNOME session tells its bus.
        as_desktop gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
            --method org.freedesktop.DBus.UpdateActivationEnvironment \
            "{'WAYLAND_DISPLAY': 'varnock-wayland', 'DISPLAY': '${display:-}', 'XAUTHORITY': '${xauthority:-}'}" >/dev/null
    fi
    windows() { shell_eval "$gnome_windows_js"; }
    click() {
        shell_eval "$(gnome_input_js) global._varnockPointer.notify_absolute_motion(t(), $1, $2); ''" >/dev/null
        until_true 2 shell_is 'String(global.get_pointer().slice(0, 2))' "$1,$2"
        sleep 0.05
        shell_eval "$(gnome_input_js) global._varnockPointer.notify_button(t(), 1, Clutter.ButtonState.PRESSED); ''" >/dev/null
        sleep 0.05
        shell_eval "$(gnome_input_js) global._varnockPointer.notify_button(t(), 1, Clutter.ButtonState.RELEASED); ''" >/dev/null
        sleep 0.1
    }
    # key KEY: a key or a chord such as Alt+F4, by the names of Clutter's key symbols
    key() {
        local part keys=()
        for part in ${1//+/ }; do
            case $part in Alt | Control | Shift | Super) part=${part}_L ;; esac
            keys+=("Clutter.KEY_$part")
        done
        shell_eval "$(gnome_input_js) const keys = [$(IFS=,; echo "${keys[*]}")];
            let at = t();
            keys.forEach(k => global._varnockKeyboard.notify_keyval(at += 10000, k, Clutter.KeyState.PRESSED));
            keys.reverse().forEach(k => global._varnockKeyboard.notify_keyval(at += 10000, k, Clutter.KeyState.RELEASED));
            ''" >/dev/null
    }
    screenshot() {
        as_desktop gdbus call --session --dest org.gnome.Shell.Screenshot --object-path /org/gnome/Shell/Screenshot \
            --method org.gnome.Shell.Screenshot.Screenshot false false "$work_dir/shots/shot.png" >/dev/null &&
            cp "$work_dir/shots/shot.png" "$1"
    }
}
# shell_launch PROGRAM [NAME=VALUE ...]: the program as the Shell starts it from its overview (a
# second one, while it runs, as a click on the Shell's "New Window" starts one: its startup id carries
# the click's time)
shell_launch() {
    local program=$1
    shift
    # The launch is logged with what the Shell handed it for activation ($work_dir/launches).
    {
        echo '#!/bin/sh'
        echo "echo \"DESKTOP_STARTUP_ID=\${DESKTOP_STARTUP_ID:-} XDG_ACTIVATION_TOKEN=\${XDG_ACTIVATION_TOKEN:-}\" >>'$work_dir/launches'"
        printf 'exec env'
        printf " '%s'" "$@"
        printf " '%s' \"\$@\"\n" "$program"
    } >"$work_dir/launch"
    chmod 755 "$work_dir/launch"
    shell_eval 'const app = imports.gi.Shell.AppSystem.get_default().lookup_app("io.github.varnock.Varnock.desktop");
        if (!app) throw new Error("no desktop entry");
        if (app.get_state() === imports.gi.Shell.AppState.STOPPED)
            app.activate();
        else  // running: a start of a program of its own, as "New Window" in its menu does, at the
              // time of the click on it
            app.launch(global.display.get_current_time_roundtrip(), -1, imports.gi.Shell.AppLaunchGpu.APP_PREF);
        ""' >/dev/null || fail "the Shell did not launch the program"
}
shell_eval() { as_desktop /usr/bin/python3 "$desktops_dir/shell_eval.py" "$1"; }
shell_is() { [ "$(shell_eval "$1" 2>/dev/null)" = "$2" ]; }
shell_ready() { shell_is 'String(!Main.layoutManager._startingUp)' true; }
# start_shell [NAME=VALUE ...] COMMAND...: spawns the Shell and waits until it is up. A Shell that dies
# as it starts, or is not up after a minute (both seen under a full machine's load, with several
# starting at once), is started once more: that is the desktop's trouble, not what a test looks at.
start_shell() {
    local attempt pid
    for attempt in 1 2; do
        spawn "gnome-shell-$attempt.log" "$@"
        pid=$spawned_pid
        until_true 60 eval 'shell_ready || ! kill -0 "$pid" 2>/dev/null'
        shell_ready && return
        if kill -0 "$pid" 2>/dev/null; then
            echo "GNOME Shell was not up after a minute: $(tail -3 "$work_dir/gnome-shell-$attempt.log")"
            kill "$pid"
            until_true 10 eval '! kill -0 "$pid" 2>/dev/null'
        else
            echo "GNOME Shell died as it started: $(tail -3 "$work_dir/gnome-shell-$attempt.log")"
        fi
    done
    fail "GNOME Shell did not start: $(tail -5 "$work_dir/gnome-shell-$attempt.log")"
}

# The virtual pointer and keyboard are made once and kept on the Shell's global object.
gnome_input_js() {
    echo 'const { Clutter, GLib } = imports.gi;
        const t = () => GLib.get_monotonic_time();
        const seat = Clutter.get_default_backend().get_default_seat();
        if (!global._varnockPointer) {
            global._varnockPointer = seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
            global._varnockKeyboard = seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
        }'
}
# The windows but the Shell's own (a 1x1 one off the screen), bottom of the stack first.
# shellcheck disable=SC2016
gnome_windows_js='global.display.sort_windows_by_stacking(global.get_window_actors().map(a => a.meta_window))
    .filter(w => w.get_window_type() !== Meta.WindowType.DESKTOP && w.get_frame_rect().width > 1)
    .map(w => { const r = w.get_frame_rect();
        return [w.get_title(), w.minimized, w.has_focus(), w.demands_attention || w.urgent,
                r.x, r.y, r.width, r.height].join("\t"); }).join("\n")'
