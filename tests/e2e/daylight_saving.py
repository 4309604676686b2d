#!/usr/bin/python3
"""Drives the real program in Europe/Berlin through both changes of the clocks in 2027, moving its
clock with libfaketime, and prints when each row rang against when it should have.
usage: daylight_saving.py FAKETIME_FILE"""
import datetime
import os
import re
import subprocess
import sys
import time
import zoneinfo

sys.path.insert(0, os.path.join(sys.path[0], "..", "..", "tools", "session"))
import session  # noqa: E402

BERLIN = zoneinfo.ZoneInfo("Europe/Berlin")
failures = []


def utc(text):
    return datetime.datetime.fromisoformat(text).replace(tzinfo=datetime.timezone.utc).timestamp()


def local(moment, seconds=True):
    shown = datetime.datetime.fromtimestamp(moment, BERLIN)
    return shown.strftime("%H:%M:%S.%f")[:-3] + " " + shown.tzname() if seconds else shown.strftime("%H:%M")


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED: " + what)


class FakeClock:
    """The program's wall clock: real time plus an offset that libfaketime reads at every call."""

    def __init__(self, path):
        self.path = path
        self.offset = 0

    def jump(self, moment):
        self.offset = round(moment - time.time())
        with open(self.path, "w") as f:
            f.write(f"{self.offset:+d}\n")

    def now(self):
        return time.time() + self.offset


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True).stdout.split()


def cells(*names):
    """What the named cells say: a finish time ("03:20"), or a countdown in words ("20 minutes 7 seconds
    left, rings at 03:20", read as "20 minutes 7 seconds left")."""
    found = session.descriptions(names)
    texts = []
    for name in names:
        shown = re.match(r"\d\d:\d\d|[^,]* left", found.get(name) or "")
        texts.append(shown.group(0) if shown else found.get(name))
    return texts


def is_countdown(text):
    return bool(text) and text.endswith(" left")


def remaining_seconds(text):
    units = {"hour": 3600, "minute": 60, "second": 1}
    return sum(int(count) * units[unit] for count, unit in re.findall(r"(\d+) (hour|minute|second)s?", text))


def point_at(name, at="centre", window=None):
    spot = session.spot(name, window=window, at=at, enabled=True)
    xdotool("mousemove", "--window", spot.xwindow, spot.x, spot.y)


class Night:
    def __init__(self, clock, name, change):
        self.clock, self.name, self.change = clock, name, change
        self.rows = []

    def set_row(self, k, minutes):
        point_at(f"Event {k + 1} remaining time")
        xdotool("click", 1)
        time.sleep(0.2)
        point_at(f"Event {k + 1} duration", at="upper")
        if minutes > 1:
            xdotool("click", "--repeat", minutes - 1, "--delay", 25, 1)
        time.sleep(0.2)
        before = self.clock.now()
        xdotool("click", 1)  # the last minute: the finish moment is fixed now
        after = self.clock.now()
        time.sleep(0.2)
        point_at(f"Event {k + 1} start")
        xdotool("click", 1)
        self.rows.append({"k": k, "minutes": minutes, "set": (before + after) / 2, "slack": (after - before) / 2})

    def read_finish_times(self):
        # The row started last counts down from the next countdown tick, up to a second away.
        names = [f"Event {row['k'] + 1} {what}" for row in self.rows for what in ("finish time", "remaining time")]
        deadline = time.monotonic() + 3
        texts = cells(*names)
        while time.monotonic() < deadline and not all(is_countdown(t) for t in texts[1::2]):
            time.sleep(0.1)
            texts = cells(*names)
        for i, row in enumerate(self.rows):
            row["shown"], counted = texts[2 * i], texts[2 * i + 1]
            row["due"] = row["set"] + 60 * row["minutes"]
            check(is_countdown(counted), f"row {row['k'] + 1} is not counting down: {counted}")
            check(row["shown"] is not None and row["shown"].count(":") == 1, f"row {row['k'] + 1} shows {row['shown']}")

    def watch_change(self):
        """Runs the program through the change of the clocks: no row rings, no countdown jumps."""
        self.clock.jump(self.change - 5)
        time.sleep(1.3)  # a countdown tick after the jump
        counting = next(row for row in self.rows if row["due"] > self.change)
        name = f"Event {counting['k'] + 1} remaining time"
        a_at = self.clock.now()
        (a,) = cells(name)
        time.sleep(max(0.0, self.change + 2.5 - self.clock.now()))
        b_at = self.clock.now()
        (b,) = cells(name)
        rang = xdotool("search", "--onlyvisible", "--name", "^Event # ")
        print(f"{self.name}, the clocks change at {local(self.change - 0.001)} -> {local(self.change)}: "
              f"row {counting['k'] + 1} counted {a} at {local(a_at)} and {b} at {local(b_at)}")
        check(not rang, f"{self.name}: an alarm rang at the change of the clocks")
        check(is_countdown(a) and is_countdown(b), f"{self.name}: no countdown read: {a}, {b}")
        if is_countdown(a) and is_countdown(b):
            counted = remaining_seconds(a) - remaining_seconds(b)
            check(abs(counted - (b_at - a_at)) < 2, f"{self.name}: the countdown moved {counted} s in {b_at - a_at:.1f} s")

    def watch_ring(self, row):
        """Moves the clock to three seconds before the row is due and waits for its alarm."""
        self.clock.jump(row["due"] - 3)
        title = f"^Event # {row['k'] + 1}$"
        rang = None
        deadline = time.time() + 8
        while time.time() < deadline:
            seen = self.clock.now()
            if xdotool("search", "--onlyvisible", "--name", title):
                rang = seen
                break
            time.sleep(0.04)
        due = row["due"]
        label = f"{row['minutes']:>3}-minute row {row['k'] + 1}"
        if rang is None:
            print(f"{self.name}, {label}: set {local(row['set'])}, due {local(due)}, never rang")
            check(False, f"{self.name}: row {row['k'] + 1} did not ring")
            return
        late = rang - due
        print(f"{self.name}, {label}: set {local(row['set'])}, due {local(due)}, rang {local(rang)} "
              f"({late:+.2f} s, {(rang - row['set']) / 60:.3f} real minutes after it was set); "
              f"finish time shown {row['shown']}")
        # One countdown tick a second: it rings at the first tick after it is due.
        check(-row["slack"] - 0.05 < late < 1.4, f"{self.name}: row {row['k'] + 1} rang {late:+.2f} s from its due time")
        shown_due = local(round(due), seconds=False)
        check(row["shown"] == shown_due, f"{self.name}: row {row['k'] + 1} shows {row['shown']}, due at {shown_due}")
        check(row["shown"] == local(rang, seconds=False), f"{self.name}: row {row['k'] + 1} rang at another minute")
        if xdotool("search", "--onlyvisible", "--name", title):
            session.past_alarm_guard()
            point_at("Acknowledge", window=f"Event # {row['k'] + 1}")
            xdotool("click", 1)
            time.sleep(0.4)

    def run(self, first_row, start):
        self.clock.jump(start)
        time.sleep(1.2)
        for i, minutes in enumerate((30, 60, 120)):
            self.set_row(first_row + i, minutes)
        self.read_finish_times()
        by_due = sorted(self.rows, key=lambda row: row["due"])
        for row in by_due:
            if row["due"] > self.change and not getattr(self, "changed", False):
                self.watch_change()
                self.changed = True
            self.watch_ring(row)


def main():
    clock = FakeClock(sys.argv[1])
    clock.offset = round(utc("2027-03-28 00:40:00") - time.time())
    try:
        # Forward: 02:00 CET is 03:00 CEST, at 01:00 UTC. Rows set at 01:50 CET.
        Night(clock, "28 March", utc("2027-03-28 01:00:00")).run(0, utc("2027-03-28 00:50:00"))
        # Back: 03:00 CEST is 02:00 CET, at 01:00 UTC. Rows set at 02:20 CEST.
        Night(clock, "31 October", utc("2027-10-31 01:00:00")).run(3, utc("2027-10-31 00:20:00"))
    except session.NotFound as missing:
        check(False, str(missing))
    if failures:
        print(f"{len(failures)} failed")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
