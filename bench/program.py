#!/usr/bin/env python3
"""Figures of the real program under Xvfb: the time from exec to its main window being mapped
(median of several runs, read off the MapNotify event), its resident and proportional set size 10 s
after start, and the CPU time it uses over 60 s with ten rows counting down.

usage: program.py PATH/TO/varnock [--runs N] [--cpu-seconds S]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay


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
    return xvfb


def time_to_map(program):
    """Seconds from exec to the MapNotify of the window titled Varnock."""
    d = xdisplay.Display()
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    started = time.perf_counter()
    child = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = started + 10
        while time.perf_counter() < deadline:
            if d.pending_events() == 0:
                time.sleep(0.0005)
                continue
            event = d.next_event()
            if event.type == X.MapNotify:
                mapped = time.perf_counter()
                name = event.window.get_wm_name()
                if name == "Varnock":
                    return mapped - started
        raise RuntimeError("the window was never mapped")
    finally:
        child.terminate()
        child.wait()
        d.close()


def memory_kib(pid):
    fields = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2 and parts[0].endswith(":"):
                fields[parts[0][:-1]] = int(parts[1]) if parts[1].isdigit() else 0
    return fields.get("Rss", 0), fields.get("Pss", 0)


def cpu_seconds(pid):
    """CPU time of all the process's threads, to the nanosecond (the scheduler's own count)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/schedstat") as f:
            total += int(f.read().split()[0])
    return total / 1e9


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--cpu-seconds", type=float, default=60)
    parser.add_argument("--shot", help="save a screenshot of the ten running rows here")
    args = parser.parse_args()
    program = os.path.abspath(args.program)

    with tempfile.TemporaryDirectory() as work:
        xvfb = start_xvfb(work)
        try:
            time_to_map(program)  # warm the disk cache
            times = [time_to_map(program) for _ in range(args.runs)]
            print(f"start-up, exec to window mapped: median {statistics.median(times) * 1000:.1f} ms "
                  f"(fastest {min(times) * 1000:.1f}, slowest {max(times) * 1000:.1f}, {args.runs} runs)")

            launched = time.monotonic()
            child = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                window = ""
                for _ in range(100):
                    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Varnock$"],
                                           capture_output=True, text=True).stdout.split()
                    if found:
                        window = found[0]
                        break
                    time.sleep(0.1)
                # Ten rows of 5 to 14 minutes, all started: none ends within the measurement.
                for k in range(10):
                    y = 48 + 24 * k
                    xdotool("mousemove", "--window", window, "152", str(y), "click", "1")
                    xdotool("mousemove", "--window", window, "256", str(y - 4), "click", "--repeat", str(5 + k),
                            "--delay", "20", "1")
                    xdotool("mousemove", "--window", window, "272", str(y), "click", "1")
                    xdotool("mousemove", "--window", window, "152", str(y), "click", "1")
                xdotool("mousemove", "--window", window, "500", "500")
                if args.shot:
                    subprocess.run(["/usr/bin/import", "-window", window, args.shot], check=True)
                time.sleep(max(0.0, launched + 10 - time.monotonic()))
                rss, pss = memory_kib(child.pid)
                print(f"memory 10 s after start, ten rows running: RSS {rss / 1024:.1f} MiB, PSS {pss / 1024:.1f} MiB")
                before = cpu_seconds(child.pid)
                time.sleep(args.cpu_seconds)
                used = cpu_seconds(child.pid) - before
                print(f"CPU over {args.cpu_seconds:.0f} s with ten rows counting down: {used * 1000:.1f} ms")
            finally:
                child.terminate()
                child.wait()
        finally:
            xvfb.terminate()
            xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
