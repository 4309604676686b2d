#!/usr/bin/env python3
"""A real-time soak of the real program under Xvfb: ten rows set to one minute again and again,
started, expiring and acknowledged, all through X events. Prints the resident set size at the start
and the end, and the alarms seen against the expiries expected. Growth is also counted from five
minutes in: the first alarm loads the sound libraries, and the heap settles over the first few alarms.

usage: soak.py PATH/TO/varnock [--minutes 30]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program import start_xvfb, memory_kib  # noqa: E402

ROUND = 75  # seconds between two starts of the same row


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.split()


def click(window, x, y):
    xdotool("mousemove", "--window", window, str(x), str(y), "click", "1")


def find(name):
    found = xdotool("search", "--onlyvisible", "--name", name)
    return found[0] if found else None


def title(window):
    out = subprocess.run(["xprop", "-id", window, "WM_NAME"], capture_output=True, text=True).stdout
    return out.split('"')[1] if '"' in out else ""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--minutes", type=float, default=30)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as work:
        xvfb = start_xvfb(work)
        child = subprocess.Popen([os.path.abspath(args.program)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            main_window = None
            while main_window is None:
                time.sleep(0.1)
                main_window = find("^Varnock$")
            began = time.monotonic()
            end = began + args.minutes * 60
            started = [None] * 10  # when each row was last started
            expected = 0
            seen = 0
            last_alarm = None
            rss_start = None
            rss_settled = None
            rss_five = None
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
                if rss_start is None and now >= 10:
                    rss_start = memory_kib(child.pid)[0]
                if rss_settled is None and now >= 120:
                    rss_settled = memory_kib(child.pid)[0]
                if rss_five is None and now >= 300:
                    rss_five = memory_kib(child.pid)[0]
                if now >= next_report:
                    print(f"minute {next_report // 60:.0f}: RSS {memory_kib(child.pid)[0] / 1024:.1f} MiB, "
                          f"alarms seen {seen} of {expected} started", flush=True)
                    next_report += 60
                time.sleep(0.25)
            time.sleep(5)
            rss_end = memory_kib(child.pid)[0]
            print(f"soak of {args.minutes:g} min: alarms seen {seen} of {expected} expected")
            print(f"RSS at 10 s: {rss_start / 1024:.1f} MiB, at 2 min: {rss_settled / 1024:.1f} MiB, "
                  f"at the end: {rss_end / 1024:.1f} MiB; growth from 2 min on: {(rss_end - rss_settled) / 1024:.2f} MiB")
            if rss_five is not None:
                print(f"RSS at 5 min: {rss_five / 1024:.1f} MiB; growth from 5 min on: {(rss_end - rss_five) / 1024:.2f} MiB")
            return 0 if seen >= expected else 1
        finally:
            child.terminate()
            child.wait()
            xvfb.terminate()
            xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
