#!/usr/bin/env python3
"""A real-time soak of the real program under Xvfb, on a session bus of its own: ten rows set to
one minute again and again, started, expiring and acknowledged, all through X events. Prints the
resident and proportional set sizes and the private dirty memory (which, unlike PSS, does not
depend on what other processes map) every minute and at 10 s, 2, 5 and 10 minutes, the growth from
2 minutes on (the first alarm loads the sound libraries once; nothing should grow after that), and
the alarms seen against the expiries expected.

With --heaptrack FILE the program runs under heaptrack, which writes its profile to FILE (its
memory figures then include heaptrack's own), and heaptrack_print's summary follows.

usage: soak.py PATH/TO/varnock [--minutes 10] [--heaptrack FILE]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Xlib import X, display as xdisplay, protocol  # noqa: E402

from program import ENVIRONMENT, megabytes, memory_kib, start_session_bus, start_xvfb  # noqa: E402

ROUND = 75  # seconds between two starts of the same row
CHECKPOINTS = [(10, "10 s"), (120, "2 min"), (300, "5 min"), (600, "10 min")]


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.split()


def click(window, x, y):
    xdotool("mousemove", "--window", window, str(x), str(y), "click", "1")


def find(name):
    found = xdotool("search", "--onlyvisible", "--name", name)
    return found[0] if found else None


def heap_summary(report):
    """heaptrack_print's totals, and each of its top peak consumers with the first of the program's own
    functions on its way there."""
    lines = []
    lines_in = report.splitlines()
    for i, line in enumerate(lines_in):
        if " peak memory consumed over " in line:
            lines.append(f"{line.strip()} {lines_in[i + 1].strip() if i + 1 < len(lines_in) else ''}")
        elif " consumed over " in line:
            own = next((frame.strip() for frame in lines_in[i + 1:i + 40]
                        if frame.strip().startswith("varnock::")), "outside the program's own code")
            lines.append(f"  {line.strip()} {own}")
        elif line.startswith(("peak heap memory", "peak RSS", "total memory leaked", "calls to allocation")):
            lines.append(line)
    return "heaptrack:\n" + "\n".join(lines)


def close(window):
    """Asks the window to close, as its close box does."""
    d = xdisplay.Display()
    target = d.create_resource_object("window", int(window))
    protocols = d.intern_atom("WM_PROTOCOLS")
    message = protocol.event.ClientMessage(window=target, client_type=protocols,
                                           data=(32, [d.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
    target.send_event(message)
    d.flush()
    d.close()


def title(window):
    out = subprocess.run(["xprop", "-id", window, "WM_NAME"], capture_output=True, text=True).stdout
    return out.split('"')[1] if '"' in out else ""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--minutes", type=float, default=10)
    parser.add_argument("--heaptrack", help="run the program under heaptrack, writing its profile here")
    args = parser.parse_args()
    command = [os.path.abspath(args.program)]
    if args.heaptrack:
        command = ["heaptrack", "-o", os.path.abspath(args.heaptrack)] + command

    with tempfile.TemporaryDirectory() as work:
        xvfb = start_xvfb(work)
        bus = start_session_bus(work)
        child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=ENVIRONMENT)
        pid = child.pid
        main_window = None
        try:
            while main_window is None:
                time.sleep(0.1)
                main_window = find("^Varnock$")
            pid = int(xdotool("getwindowpid", main_window)[0])
            began = time.monotonic()
            end = began + args.minutes * 60
            started = [None] * 10  # when each row was last started
            expected = 0
            seen = 0
            last_alarm = None
            memory = {}  # checkpoint seconds: (RSS, PSS) in KiB
            next_report = 60
            while time.monotonic() < end:
                now = time.monotonic() - began
                for k in range(10):
                    due = 5 * k + ROUND * (0 if started[k] is None else (int((started[k] - 5 * k) // ROUND) + 1))
                    if now >= due and (started[k] is None or now - started[k] >= ROUND - 1) and now < args.minutes * 60 - 70:
                        y = 48 + 24 * k
                        if started[k] is None:
                            click(main_window, 152, y)   # setting mode
                        else:
                            click(main_window, 272, y)   # stop the expired row: setting mode again
                        click(main_window, 256, y - 4)   # one minute
                        click(main_window, 272, y)       # start
                        started[k] = now
                        expected += 1
                alarm = find("^Event # ")
                if alarm:
                    name = title(alarm)
                    if (alarm, name) != last_alarm:
                        seen += 1
                        last_alarm = (alarm, name)
                    click(alarm, 76, 156)  # Acknowledge
                for at, _ in CHECKPOINTS:
                    if at not in memory and now >= at:
                        memory[at] = memory_kib(pid)
                if now >= next_report:
                    rss, pss, uss = memory_kib(pid)
                    print(f"minute {next_report // 60:.0f}: RSS {rss / 1024:.1f} MiB, PSS {megabytes(pss):.1f} MB, "
                          f"private dirty {uss / 1024:.1f} MiB, "
                          f"alarms seen {seen} of {expected} started", flush=True)
                    next_report += 60
                time.sleep(0.25)
            time.sleep(5)
            end = memory_kib(pid)
            print(f"soak of {args.minutes:g} min: alarms seen {seen} of {expected} expected")
            for at, name in CHECKPOINTS:
                if at in memory:
                    rss, pss, uss = memory[at]
                    print(f"at {name}: RSS {rss / 1024:.1f} MiB, PSS {megabytes(pss):.1f} MB, private dirty {uss / 1024:.1f} MiB")
            print(f"at the end: RSS {end[0] / 1024:.1f} MiB, PSS {megabytes(end[1]):.1f} MB, "
                  f"private dirty {end[2] / 1024:.1f} MiB")
            if 10 in memory:
                print(f"RSS at the end over RSS at 10 s: {(end[0] - memory[10][0]) / 1024:+.2f} MiB")
            if 120 in memory:
                print(f"growth from 2 min on: RSS {(end[0] - memory[120][0]) / 1024:+.2f} MiB, "
                      f"PSS {megabytes(end[1] - memory[120][1]):+.2f} MB, private dirty {(end[2] - memory[120][2]) / 1024:+.2f} MiB")
            return 0 if seen >= expected else 1
        finally:
            if args.heaptrack and main_window:
                close(main_window)  # the program ends as a user ends it, and heaptrack writes its profile
                try:
                    child.wait(timeout=120)
                except subprocess.TimeoutExpired:
                    pass
            child.terminate()
            child.wait()
            bus.terminate()
            bus.wait()
            xvfb.terminate()
            xvfb.wait()
            if args.heaptrack:
                profile = next((f for f in os.listdir(os.path.dirname(os.path.abspath(args.heaptrack)))
                                if f.startswith(os.path.basename(args.heaptrack))), None)
                if profile:
                    summary = subprocess.run(["heaptrack_print", "--print-peaks=1", "--print-allocators=0", "--print-temporary=0",
                                              "--peak-limit=6", "--sub-peak-limit=2",
                                              os.path.join(os.path.dirname(os.path.abspath(args.heaptrack)), profile)],
                                             capture_output=True, text=True).stdout
                    print(heap_summary(summary))


if __name__ == "__main__":
    sys.exit(main())
