#!/usr/bin/env python3
"""Figures of the real program under Xvfb, side by side with two plain Qt windows of its size in the
same run, all on a session bus of their own, as on a desktop: a bare window of ten labels
(bench/bare_window.cpp), and the toolkit's floor, a window of one label that changes once a second
(bench/one_label_window.cpp). Every figure is printed with the program's ratio to each:

- start-up, median of interleaved runs with the fastest and slowest: from exec to the main window
  being mapped (read off the MapNotify event), and to the end of its first paint (the last X Damage
  event on the window before it stays unchanged for 0.3 s). Qt maps a window before it paints it,
  and lays text out when it first paints it;
- wake-ups of the main thread and CPU time of the whole process over a minute, with ten free rows
  and with ten rows counting down (the plain windows' labels count down once a second);
- resident and proportional set size 10 s after start.

With --before PATH/TO/varnock, another build of the program starts in turn with the others too, in
the same runs, and its figures are printed with the program's ratio to them: two builds compared in
one run see the same machine, where the floor's own figure moves from run to run by more than the
change measured.

With --instructions it counts instead, under callgrind, the user-space instructions a second that
each runs with ten rows counting down: a figure that, unlike CPU time, hardly changes with what else
the machine is doing, for comparing two builds. Callgrind counts nothing until the window's first
paint has covered it (X Damage) and the countdown has run for a few seconds, so that no start-up
work, such as fonts set up late, is counted as the countdown's.

A wake-up is a context switch of the main thread: voluntary_ctxt_switches plus
nonvoluntary_ctxt_switches in /proc/PID/task/PID/status. CPU is the scheduler's own count
(/proc/PID/task/*/schedstat) over all threads.

usage: program.py PATH/TO/varnock [--bare PATH/TO/bare-window] [--floor PATH/TO/one-label-window]
                  [--before PATH/TO/varnock] [--runs N] [--seconds S] [--shot FILE] [--instructions]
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
    """A session bus of the run's own, on which no service installed on the machine starts by itself
    (a notification server would show its windows beside the ones measured)."""
    address = f"unix:path={work}/session-bus"
    config = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "session", "session-bus.conf")
    bus = subprocess.Popen(["dbus-daemon", f"--config-file={config}", "--nofork", f"--address={address}"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(200):
        if os.path.exists(f"{work}/session-bus"):
            break
        time.sleep(0.01)
    ENVIRONMENT.update(DBUS_SESSION_BUS_ADDRESS=address)
    return bus


class Window:
    """One of the windows measured: its name in the figures, its title, the command that starts it,
    and what to add for its labels to count down by themselves (the program's rows are started with
    clicks instead)."""

    def __init__(self, name, title, command, count_down=()):
        self.name, self.title, self.command, self.count_down = name, title, command, list(count_down)

    def start(self, counting):
        return self.command + (self.count_down if counting else [])


def watch_screen():
    """An X connection that hears of every top-level window created, so that its damage is reported."""
    d = xdisplay.Display()
    d.set_error_handler(lambda *_: None)  # damage asked of a window that cannot have it
    d.damage_query_version()
    d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    return d


def window_events(d, title, started, deadline):
    """Yields (seconds since started, what, rectangle) for the window with the given title: ("mapped",
    its geometry) once, then ("damage", the area) for each change of its contents, and ("idle", None)
    while nothing happens."""
    window = None
    while time.perf_counter() < deadline:
        if d.pending_events() == 0:
            time.sleep(0.0002)
            yield time.perf_counter() - started, "idle", None
            continue
        event = d.next_event()
        at = time.perf_counter() - started
        if event.type == X.CreateNotify:
            event.window.damage_create(damage.DamageReportRawRectangles)
        elif event.type == X.MapNotify and window is None and event.window.get_wm_name() == title:
            window = event.window.id
            yield at, "mapped", event.window.get_geometry()
        elif event.__class__.__name__ == "DamageNotify" and window is not None and event.drawable.id == window:
            yield at, "damage", event.area
    raise RuntimeError(f"the window {title} was not mapped and painted in time")


def time_to_screen(command, title):
    """Seconds from exec to the MapNotify of the window with the given title, and to the last change
    of its contents before they rest for 0.3 s."""
    d = watch_screen()
    started = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=ENVIRONMENT)
    mapped = painted = None
    try:
        for at, what, _ in window_events(d, title, started, started + 10):
            if what == "mapped":
                mapped = at
            elif what == "damage":
                painted = at
            elif mapped is not None and painted is not None and at - painted > 0.3:
                return mapped, painted
    finally:
        child.terminate()
        child.wait()
        d.close()


def wait_for_first_paint(d, title, timeout):
    """Returns once the damage reported on the window with the given title has covered all of it: the
    end of its first paint, whatever the time it took."""
    started = time.perf_counter()
    left = None
    for _, what, area in window_events(d, title, started, started + timeout):
        if what == "mapped":
            width, height = area.width, area.height
            left = bytearray(b"\1" * (width * height))  # the pixels not yet painted
        elif what == "damage":
            x0, x1 = max(area.x, 0), min(area.x + area.width, width)
            for y in range(max(area.y, 0), min(area.y + area.height, height)):
                left[y * width + x0:y * width + x1] = bytes(x1 - x0)
            if left.count(1) == 0:
                return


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


def measure_side_by_side(windows, seconds, counting, shot=None):
    """Runs the windows side by side; 10 s after their start, reads their memory, then counts wake-ups
    and CPU over the given seconds."""
    launched = time.monotonic()
    children = [subprocess.Popen(w.start(counting), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                 env=ENVIRONMENT) for w in windows]
    try:
        found = [find_window(w.title) for w in windows]
        if counting:
            start_ten_rows(found[0])
        if shot:
            subprocess.run(["/usr/bin/import", "-window", found[0], shot], check=True)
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


def instructions_a_second(window, seconds, work):
    """User-space instructions a second of real time with ten rows counting down (the program's are
    started by clicks, the plain windows' labels count by themselves). Callgrind counts nothing until
    the first paint has ended and the countdown has ticked for a few seconds."""
    out = os.path.join(work, f"callgrind.{window.name.replace(' ', '-')}")
    d = watch_screen()
    child = subprocess.Popen(["valgrind", "--tool=callgrind", "--instr-atstart=no", f"--callgrind-out-file={out}",
                              *window.start(True)],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=ENVIRONMENT)
    try:
        wait_for_first_paint(d, window.title, timeout=120)
        if not window.count_down:
            start_ten_rows(find_window(window.title))
        time.sleep(3)
        subprocess.run(["callgrind_control", "--instr=on", str(child.pid)], check=True, capture_output=True)
        time.sleep(seconds)
        subprocess.run(["callgrind_control", "--dump", str(child.pid)], check=True, capture_output=True)
        with open(max(glob.glob(out + ".*"), key=os.path.getmtime)) as f:
            totals = [line for line in f if line.startswith(("totals:", "summary:"))]
        return int(totals[-1].split()[1]) / seconds
    finally:
        child.terminate()
        child.wait()
        d.close()


class Shown:
    """A figure as printed, and the value that the program's ratio to it is taken of (None: no ratio)."""

    def __init__(self, value, text):
        self.value, self.text = value, text


def against(shown, windows):
    """The program's figure, then each plain window's with the program's ratio to it."""
    mine = shown[0]
    parts = [f"{windows[0].name} {mine.text}"]
    for w, theirs in zip(windows[1:], shown[1:]):
        part = f"{w.name} {theirs.text}"
        if mine.value is not None and theirs.value:
            part += f": program {mine.value / theirs.value:.2f}x"
        parts.append(part)
    return "; ".join(parts)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--bare", help="the bare window (default: bench/bare-window in the program's build tree)")
    parser.add_argument("--floor", help="the one-label window (default: bench/one-label-window there)")
    parser.add_argument("--before", help="another build of the program, timed in the same runs (with --start-up)")
    parser.add_argument("--runs", type=int, default=16, help="start-ups of each")
    parser.add_argument("--seconds", type=float,
                        help="how long to count wake-ups and CPU (default 60), or instructions (default 20)")
    parser.add_argument("--shot", help="save a screenshot of the ten running rows here")
    parser.add_argument("--instructions", action="store_true", help="only count instructions, under callgrind")
    parser.add_argument("--start-up", action="store_true", help="only time the start-ups")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    build = os.path.dirname(os.path.dirname(program))  # the program is BUILD/app/varnock
    windows = [
        Window("program", "Varnock", [program]),
        Window("ten labels", "Bare", [os.path.abspath(args.bare or os.path.join(build, "bench", "bare-window"))],
               ["count-down"]),
        Window("one label", "One label",
               [os.path.abspath(args.floor or os.path.join(build, "bench", "one-label-window"))], ["count-down"]),
    ]
    if args.before:
        if not args.start_up:
            parser.error("--before goes with --start-up")
        windows.append(Window("build before", "Varnock", [os.path.abspath(args.before)]))

    with tempfile.TemporaryDirectory() as work:
        xvfb = start_xvfb(work)
        bus = start_session_bus(work)
        try:
            if args.instructions:
                seconds = args.seconds or 20
                counts = [instructions_a_second(w, seconds, work) for w in windows]
                print(f"ten rows counting down: user-space instructions a second (callgrind, over {seconds:.0f} s): " +
                      against([Shown(n, f"{n / 1e6:.3f} M") for n in counts], windows))
                return 0
            for w in windows:
                time_to_screen(w.command, w.title)  # warm the disk cache
            times = {w.name: [] for w in windows}
            for _ in range(args.runs):  # interleaved, so that all see the same machine
                for w in windows:
                    times[w.name].append(time_to_screen(w.command, w.title))
            for i, what in enumerate(("window mapped", "first paint done")):
                shown = []
                for w in windows:
                    each = [t[i] * 1000 for t in times[w.name]]
                    middle = statistics.median(each)
                    shown.append(Shown(middle, f"{middle:.1f} ms ({min(each):.1f} to {max(each):.1f})"))
                print(f"start-up, exec to {what}, median (fastest to slowest) of {args.runs}: " + against(shown, windows))
            if args.start_up:
                return 0

            for counting in (False, True):
                what = "ten rows counting down" if counting else "ten free rows"
                figures = measure_side_by_side(windows, args.seconds or 60, counting, args.shot if counting else None)
                print(f"{what}: wake-ups a minute, main thread: " + against(
                    [Shown(f.wakes, f"{f.wakes:.0f} ({f.voluntary:.0f} voluntary)") for f in figures], windows))
                print(f"{what}: CPU a minute: " + against(
                    [Shown(f.cpu, f"{f.cpu * 1000:.2f} ms") for f in figures], windows))
                print(f"{what}: memory 10 s after start: " + against(
                    [Shown(None, f"RSS {f.rss / 1024:.1f} MiB, PSS {megabytes(f.pss):.1f} MB, "
                                 f"private dirty {f.uss / 1024:.1f} MiB") for f in figures], windows))
        finally:
            bus.terminate()
            bus.wait()
            xvfb.terminate()
            xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
