#!/usr/bin/env python3
"""Figures of the real program under Xvfb, side by side with a bare Qt window of ten labels
(bench/bare_window.cpp) in the same run, both on a session bus of their own, as on a desktop:

- start-up, median of interleaved runs: from exec to the main window being mapped (read off the
  MapNotify event), and to the end of its first paint (the last X Damage event on the window before
  it stays unchanged for 0.3 s). Qt maps a window before it paints it, and lays text out when it
  first paints it: the bare window loads its fonts after the map, the program before;
- wake-ups of the main thread and CPU time of the whole process over a minute, with ten free rows
  and with ten rows counting down (the bare window's labels count down once a second);
- resident and proportional set size 10 s after start.

With --instructions it counts instead, under callgrind, the user-space instructions a second that
each runs with ten rows counting down: a figure that, unlike CPU time, hardly changes with what else
the machine is doing, for comparing two builds.

A wake-up is a context switch of the main thread: voluntary_ctxt_switches plus
nonvoluntary_ctxt_switches in /proc/PID/task/PID/status. CPU is the scheduler's own count
(/proc/PID/task/*/schedstat) over all threads.

usage: program.py PATH/TO/varnock [--bare PATH/TO/bare-window] [--runs N] [--seconds S] [--shot FILE]
                  [--instructions]
"""
import argparse
import glob
import os
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay
from Xlib.ext import damage

# Both windows do without X shared memory, as the program chooses for itself.
ENVIRONMENT = dict(os.environ, QT_XCB_NO_MITSHM="1")


def start_xvfb(work):
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=[write_fd], stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_fd, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read_fd)
    os.environ["DISPLAY"] = ":" + number.decode().strip()
    os.environ["XDG_RUNTIME_DIR"] = work
    ENVIRONMENT.update(DISPLAY=os.environ["DISPLAY"], XDG_RUNTIME_DIR=work)
    return xvfb


def start_session_bus(work):
    address = f"unix:path={work}/session-bus"
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", f"--address={address}"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(200):
        if os.path.exists(f"{work}/session-bus"):
            break
        time.sleep(0.01)
    ENVIRONMENT.update(DBUS_SESSION_BUS_ADDRESS=address)
    return bus


def time_to_screen(command, title):
    """Seconds from exec to the MapNotify of the window with the given title, and to the last change
    of its contents before they rest for 0.3 s."""
    d = xdisplay.Display()
    d.set_error_handler(lambda *_: None)  # damage asked of a window that cannot have it
    d.damage_query_version()
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    started = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=ENVIRONMENT)
    mapped = painted = window = None
    try:
        deadline = started + 10
        while time.perf_counter() < deadline:
            now = time.perf_counter() - started
            if mapped is not None and now - (painted or mapped) > 0.3:
                if painted is None:
                    raise RuntimeError(f"the window {title} was never painted")
                return mapped, painted
            if d.pending_events() == 0:
                time.sleep(0.0002)
                continue
            event = d.next_event()
            at = time.perf_counter() - started
            if event.type == X.CreateNotify:
                event.window.damage_create(damage.DamageReportRawRectangles)
            elif event.type == X.MapNotify and mapped is None and event.window.get_wm_name() == title:
                mapped, window = at, event.window.id
            elif event.__class__.__name__ == "DamageNotify" and window is not None and event.drawable.id == window:
                painted = at
        raise RuntimeError(f"the window {title} was never mapped")
    finally:
        child.terminate()
        child.wait()
        d.close()


def memory_kib(pid):
    """Resident and proportional set sizes and the private dirty memory (the heap and whatever else
    the process wrote), in KiB. PSS, and the clean private part, depend on how many other processes
    map the same libraries at the moment; the private dirty memory does not."""
    fields = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2 and parts[0].endswith(":"):
                fields[parts[0][:-1]] = int(parts[1]) if parts[1].isdigit() else 0
    return fields.get("Rss", 0), fields.get("Pss", 0), fields.get("Private_Dirty", 0)


def megabytes(kib):
    return kib * 1024 / 1e6


def cpu_seconds(pid):
    """CPU time of all the process's threads, to the nanosecond (the scheduler's own count)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except FileNotFoundError:
            pass  # a thread that has just ended
    return total / 1e9


def wake_ups(pid):
    """Context switches of the main thread so far: voluntary (it slept and was woken) and nonvoluntary
    (the scheduler preempted it, which a busy machine adds)."""
    counts = {}
    with open(f"/proc/{pid}/task/{pid}/status") as f:
        for line in f:
            name, _, value = line.partition(":")
            if name in ("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches"):
                counts[name] = int(value)
    return counts["voluntary_ctxt_switches"], counts["nonvoluntary_ctxt_switches"]


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout.split()


def find_window(title, tries=100):
    for _ in range(tries):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.1)
    raise RuntimeError(f"the window {title} did not appear")


def start_ten_rows(window):
    """Ten rows of 5 to 14 minutes, all started: none ends, nor reaches its last minute, within a run."""
    for k in range(10):
        y = 48 + 24 * k
        xdotool("mousemove", "--window", window, "152", str(y), "click", "1")
        xdotool("mousemove", "--window", window, "256", str(y - 4), "click", "--repeat", str(5 + k),
                "--delay", "20", "1")
        xdotool("mousemove", "--window", window, "272", str(y), "click", "1")
        xdotool("mousemove", "--window", window, "152", str(y), "click", "1")
    xdotool("mousemove", "--window", window, "500", "500")  # off the window


class Figures:
    def __init__(self, rss, pss, uss, voluntary, nonvoluntary, cpu):
        self.rss, self.pss, self.uss, self.cpu = rss, pss, uss, cpu
        self.voluntary, self.nonvoluntary = voluntary, nonvoluntary
        self.wakes = voluntary + nonvoluntary


def measure_idle_pair(program, bare, seconds, counting, shot=None):
    """Runs the program and the bare window side by side; 10 s after their start, reads their memory,
    then counts wake-ups and CPU over the given seconds."""
    launched = time.monotonic()
    children = [subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=ENVIRONMENT)
                for command in (program, bare + (["count-down"] if counting else []))]
    try:
        window = find_window("Varnock")
        find_window("Bare")
        if counting:
            start_ten_rows(window)
        if shot:
            subprocess.run(["/usr/bin/import", "-window", window, shot], check=True)
        time.sleep(max(0.0, launched + 10 - time.monotonic()))
        memory = [memory_kib(c.pid) for c in children]
        before = [(*wake_ups(c.pid), cpu_seconds(c.pid)) for c in children]
        time.sleep(seconds)
        after = [(*wake_ups(c.pid), cpu_seconds(c.pid)) for c in children]
        scale = 60 / seconds
        return [Figures(*m, *((x - y) * scale for x, y in zip(a, b))) for m, b, a in zip(memory, before, after)]
    finally:
        for c in children:
            c.terminate()
            c.wait()


def instructions_a_second(command, title, seconds, work):
    """User-space instructions a second of real time, counted by callgrind from the moment ten rows
    count down (the program's are started by clicks, the bare window's count by themselves)."""
    out = os.path.join(work, f"callgrind.{title}")
    child = subprocess.Popen(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", *command],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=ENVIRONMENT)
    try:
        window = find_window(title, tries=600)  # the program runs some fifty times slower
        if title == "Varnock":
            start_ten_rows(window)
        time.sleep(3)
        subprocess.run(["callgrind_control", "--zero", str(child.pid)], check=True, capture_output=True)
        time.sleep(seconds)
        subprocess.run(["callgrind_control", "--dump", str(child.pid)], check=True, capture_output=True)
        with open(max(glob.glob(out + ".*"), key=os.path.getmtime)) as f:
            totals = [line for line in f if line.startswith(("totals:", "summary:"))]
        return int(totals[-1].split()[1]) / seconds
    finally:
        child.terminate()
        child.wait()


def ratio(a, b):
    return f"{a / b:.2f}x" if b else "-"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--bare", help="the bare window (default: bench/bare-window in the program's build tree)")
    parser.add_argument("--runs", type=int, default=16, help="start-ups of each")
    parser.add_argument("--seconds", type=float,
                        help="how long to count wake-ups and CPU (default 60), or instructions (default 20)")
    parser.add_argument("--shot", help="save a screenshot of the ten running rows here")
    parser.add_argument("--instructions", action="store_true",
                        help="only count instructions, under callgrind")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    build = os.path.dirname(os.path.dirname(os.path.dirname(program)))
    bare = os.path.abspath(args.bare or os.path.join(build, "bench", "bare-window"))

    with tempfile.TemporaryDirectory() as work:
        xvfb = start_xvfb(work)
        bus = start_session_bus(work)
        try:
            if args.instructions:
                seconds = args.seconds or 20
                mine = instructions_a_second([program], "Varnock", seconds, work)
                theirs = instructions_a_second([bare, "count-down"], "Bare", seconds, work)
                print(f"ten rows counting down: user-space instructions a second (callgrind, over {seconds:.0f} s): "
                      f"program {mine / 1e6:.3f} M, bare window {theirs / 1e6:.3f} M: {ratio(mine, theirs)}")
                return 0
            time_to_screen([program], "Varnock")  # warm the disk cache
            time_to_screen([bare], "Bare")
            times = {"Varnock": [], "Bare": []}
            for _ in range(args.runs):  # interleaved, so that both see the same machine
                times["Varnock"].append(time_to_screen([program], "Varnock"))
                times["Bare"].append(time_to_screen([bare], "Bare"))
            for i, what in enumerate(("window mapped", "first paint done")):
                each = {name: [t[i] * 1000 for t in times[name]] for name in times}
                mine, theirs = (statistics.median(each[name]) for name in ("Varnock", "Bare"))
                print(f"start-up, exec to {what}, median of {args.runs}: program {mine:.1f} ms, "
                      f"bare window {theirs:.1f} ms: {ratio(mine, theirs)}")
                print(f"  (program fastest {min(each['Varnock']):.1f}, slowest {max(each['Varnock']):.1f}; "
                      f"bare fastest {min(each['Bare']):.1f}, slowest {max(each['Bare']):.1f})")

            for counting in (False, True):
                what = "ten rows counting down" if counting else "ten free rows"
                p, b = measure_idle_pair([program], [bare], args.seconds or 60, counting, args.shot if counting else None)
                print(f"{what}: wake-ups a minute, main thread: program {p.wakes:.0f} ({p.voluntary:.0f} voluntary), "
                      f"bare window {b.wakes:.0f} ({b.voluntary:.0f} voluntary): {ratio(p.wakes, b.wakes)}")
                print(f"{what}: CPU a minute: program {p.cpu * 1000:.2f} ms, bare window {b.cpu * 1000:.2f} ms: "
                      f"{ratio(p.cpu, b.cpu)}")
                print(f"{what}: memory 10 s after start: program RSS {p.rss / 1024:.1f} MiB, PSS {megabytes(p.pss):.1f} MB, "
                      f"private dirty {p.uss / 1024:.1f} MiB; bare window RSS {b.rss / 1024:.1f} MiB, "
                      f"PSS {megabytes(b.pss):.1f} MB, private dirty {b.uss / 1024:.1f} MiB")
        finally:
            bus.terminate()
            bus.wait()
            xvfb.terminate()
            xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
