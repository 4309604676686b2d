#!/usr/bin/python3
"""What Orca says through one whole alarm, driven by the keyboard alone.

Prints, step by step, each key pressed and what Orca said after it ("(nothing)" when it said
nothing): row 1 put into setting mode, its duration moved with Up, PageUp, Home and End to five
minutes, started; row 2 set to six minutes and started too; row 1 expired by moving the faked
clock, the alarm heard, row 2 expired while the alarm is open; the alarm acknowledged, row 1
stopped and cleared; row 2's expired cell put into setting mode and read again. Where the focus
has to travel, Tab (or Shift+Tab) is pressed until Orca names the control wanted, and every stop on
the way is printed, so the transcript also shows how far each control is.

usage: orca_transcript.py PROGRAM
Exits 1 when the walk cannot go on (a control never named, an expiry that never came); the
transcript up to there is printed all the same. VARNOCK_ORCA_KEEP=1 keeps the session's logs."""
import datetime
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orca_session import OrcaSession, SessionError  # noqa: E402

FAKE_START = "2026-12-22 11:59:00"


class Walk:
    def __init__(self, orca):
        self.orca = orca
        self.number = 0

    def step(self, title):
        self.number += 1
        print(f"\n{self.number}. {title}", flush=True)

    def show(self, what, said):
        if self.orca.late:
            print(f"   (said late, before this key: {' | '.join(self.orca.late)})")
        print(f"   {what:<10} -> {' | '.join(repr(words) for words in said) if said else '(nothing)'}",
              flush=True)

    def press(self, key, **listening):
        said = self.orca.key(key, **listening)
        self.show(key, said)
        return said

    def listen(self, what, **listening):
        said = self.orca.listen(**listening)
        print(f"   {what:<10} -> {' | '.join(repr(words) for words in said) if said else '(nothing)'}",
              flush=True)
        return said

    def travel(self, words, key="Tab", most=60):
        """Presses key until Orca says something that begins with words."""
        for _ in range(most):
            said = self.press(key)
            if any(line.lower().startswith(words.lower()) for line in said):
                return
        raise SessionError(f"{most} presses of {key} never brought {words!r}")


def walk(orca, program):
    w = Walk(orca)
    w.step(f"The program starts (its clock reads {FAKE_START})")
    print(f"   {'(window)':<10} -> " + " | ".join(repr(s) for s in orca.start_program(program, FAKE_START)))

    w.step("Tab to row 1's remaining-time cell")
    w.travel("Event 1 remaining time")
    w.step("Space: row 1 into setting mode")
    w.press("space")

    w.step("Tab to row 1's duration control")
    w.travel("Event 1 duration")
    w.step("Up three times, PageUp, Home, End, then Up to five minutes")
    for key in ("Up", "Up", "Up", "Page_Up", "Home", "End", "Up", "Up", "Up", "Up", "Up"):
        w.press(key)

    w.step("Tab to row 1's start button; Space starts it")
    w.travel("Event 1 start")
    w.press("space")
    row1_started = orca.now()
    w.step("The row runs: what is said while nothing is pressed (5 s)")
    w.listen("(waiting)", first_word=5.0)

    w.step("Row 2: setting mode, six minutes, started")
    w.travel("Event 2 remaining time")
    w.press("space")
    w.travel("Event 2 duration")
    for _ in range(6):
        w.press("Up")
    w.travel("Event 2 start")
    w.press("space")
    row2_started = orca.now()
    w.step("Shift+Tab back to row 1's button")
    w.travel("Event 1 stop", "shift+Tab")

    # The finish is counted from the start, or a few seconds earlier from the last Up: the clock
    # goes to a few seconds before either.
    w.step("The clock moves to some 10 s before row 1's finish: the alarm")
    orca.set_clock(row1_started + datetime.timedelta(seconds=5 * 60 - 10))
    said = w.listen("(expiry)", first_word=30.0)
    if not orca.window_shown("Event # 1"):
        raise SessionError(f"row 1's alarm never opened; Orca said {said}")

    w.step("The clock moves to some 10 s before row 2's finish, the alarm still open")
    orca.set_clock(max(orca.now(), row2_started + datetime.timedelta(seconds=6 * 60 - 10)))
    end = time.monotonic() + 30
    said = []
    while not orca.window_shown("Event # 2") and time.monotonic() < end:
        said += orca.listen(first_word=0.5)
    said += orca.listen(first_word=3.0)
    print(f"   {'(expiry)':<10} -> {' | '.join(repr(s) for s in said) if said else '(nothing)'}")
    if not orca.window_shown("Event # 2"):
        raise SessionError("row 2's expiry never took the alarm over")
    print("   (the alarm window is now titled 'Event # 2')")

    w.step("Space: Acknowledge")
    w.orca.past_alarm_guard()
    w.press("space")

    w.step("Space on the focused button: row 1's stop, where Acknowledge left the focus")
    w.press("space")

    w.step("To row 1's Clear; Space frees the row")
    w.travel("Event 1 clear")
    w.press("space")

    w.step("On to row 2's remaining time, expired; Space: setting mode; away and back")
    w.travel("Event 2 remaining time")
    w.press("space")
    w.press("shift+Tab")
    w.press("Tab")


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])
    with OrcaSession() as orca:
        print(f"Orca {orca.orca_version}, speech-dispatcher with its {orca.speech_module} module; "
              f"the probe dialog was read: {orca.probe_said}")
        try:
            walk(orca, program)
        except SessionError as error:
            print(f"\nSTOPPED: {error}")
            print("--- the program's output:\n" + orca.program_output())
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
