#!/usr/bin/python3
"""One whole alarm by keyboard, heard through the real Orca: what it says at each step.

Row 1 gets a description typed in the description dialog, then setting mode, a duration moved with
the arrow keys past both ends, typed digits and refused ones, a start, a stop and a start again;
row 2 one minute, set 35 s before its start, and flat review reads rows 1 to 3. The faked clock
then brings row 2's alarm, and row 1's while that alarm is open; Cancel answers it, and row 2's
expired cell is put into setting mode, stopped and cleared. Last, row 3's alarm opens while
another program's text entry has the keyboard, and Alt+Tab turns to it. Each step checks the words
that matter, not every word Orca adds, and the whole walk that no time is read as digits and no
tool tip is read.

usage: screen_reader.py PROGRAM"""
import datetime
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orca_session import OrcaSession, SessionError  # noqa: E402

FAKE_START = "2026-12-22 11:59:00"
# Read instead of what the screen shows: a time as digits, the tool tips; a key binding read out
# on every cell.
NEVER_SAID = [re.compile(r"\d\d:\d\d:\d\d"), re.compile("Stiop"), re.compile("Click (this button|to)"),
              re.compile(r"^Space$")]


class Walk:
    def __init__(self, orca):
        self.orca = orca
        self.everything = []

    def heard(self, what, said):
        print(f"{what:<12} -> {' | '.join(said) if said else '(nothing)'}", flush=True)
        self.everything += said

    def expect(self, key, *words, seconds=10.0):
        """Presses key (a list: one after the other; None: none) and listens until Orca has said each of words (each a string
        found in one line, in that order) or the given seconds have gone; returns what it said."""
        keys = key if isinstance(key, list) else [key] if key else []
        said = self.orca.key(*keys) if keys else self.orca.listen(first_word=1.0)
        end = time.monotonic() + seconds
        while not self.found(said, words) and time.monotonic() < end:
            said += self.orca.listen(first_word=0.5)
        self.heard(" ".join(keys) or "(waiting)", said)
        if not self.found(said, words):
            raise SessionError(f"after {' '.join(keys) or 'waiting'}, Orca did not say {list(words)}; it said {said}")
        return said

    @staticmethod
    def found(said, words):
        """Each of words (a text, or a pattern) in a line of said, in that order."""
        lines = iter(said)
        return all(any(Walk.says(line, word) for line in lines) for word in words)

    @staticmethod
    def says(line, word):
        return word.search(line) if isinstance(word, re.Pattern) else word.lower() in line.lower()

    @staticmethod
    def once(said, words):
        heard = [line for line in said if Walk.says(line, words)]
        if len(heard) != 1:
            raise SessionError(f"Orca said {words!r} {len(heard)} times: {said}")


# What a user pressing Space as the alarm opens hears: the alarm, and once what to do.
TOLD_AT_ONCE = ["alert Event # 2", "No Description for this Event",
                "Event 2 alarm: a key right after it shows answers nothing; press Space again to acknowledge"]


def walk(orca, program):
    w = Walk(orca)
    w.heard("(window)", orca.start_program(program, FAKE_START))
    if not w.found(w.everything, ["Hide push button", "minimizes the board until an alarm rings"]):
        raise SessionError(f"the window's first focus was not heard as Hide and what it does: {w.everything}")

    # The dialog opens on the short box, its caption read first; Tab into the empty expanded box
    # names that box.
    w.expect("Tab", "Event 1 description push button", "Free")
    said = w.expect("space", "Description for Event 1 dialog", "Short Description")
    short = next(i for i, line in enumerate(said) if "Short Description" in line)
    if any("Expanded Description" in line for line in said[:short]):
        raise SessionError(f"the dialog read the expanded box's caption before the short box: {said}")
    w.expect(["T", "e", "a"], "T", "e", "a")
    w.expect("Tab", "Expanded Description (Will show up as Tool Tip) text")
    w.expect(["H", "o", "t"], "H", "o", "t")
    w.expect("Tab", "OK push button")
    w.expect("space", "Event 1 description push button", "Tea. Hot")

    # A free row says so, and how to set it.
    w.expect("Tab", "Event 1 remaining time push button", "free, press to set a duration")
    # Where am I says the state too, and no key binding.
    w.expect("KP_Enter", "Event 1 remaining time push button free, press to set a duration")
    w.expect("space", "Event 1 setting, no duration")
    w.expect("Tab", "Event 1 duration", "no duration")
    # Each end of the control says why a step moved nothing.
    w.expect("Down", "no duration, Up adds a minute")
    w.expect("Up", "1 minute, rings at 12:00")
    w.expect("Page_Up", "11 minutes, rings at 12:10")
    said = w.expect(["Up", "Up"], "13 minutes, rings at 12:12")
    w.once(said, "13 minutes")
    w.expect("Home", "24 hours, rings at")
    w.expect("Up", "24 hours, the longest duration")
    # Typed digits set the minutes; anything else is refused, saying why.
    w.expect(["1", "2"], "12 minutes, rings at 12:11")
    time.sleep(1.2)
    w.expect("0", "0 minutes refused: the shortest duration is 1 minute, kept 12 minutes")
    time.sleep(1.2)
    w.expect(["1", "4", "4", "1"], "minutes refused: the longest duration is 1440 minutes, 24 hours, kept 2 hours 24 minutes")
    time.sleep(1.2)
    w.expect("x", "refused: type a number of minutes from 1 to 1440, kept 2 hours 24 minutes")
    time.sleep(1.2)
    w.expect(["1", "2"], "12 minutes, rings at 12:1")
    w.expect("Tab", "Event 1 start push button", "starts and stops the countdown")
    # The start says the seconds gone since the duration was set; a stop with minutes left says that
    # the row still counts down, and when it rings.
    w.expect("space", re.compile(r"Event 1 started, 11 minutes \d+ seconds left, rings at 12:1\d"))
    w.expect("space", re.compile(r"Event 1 stopped, setting, still counting down, 11 minutes left, rings at 12:1\d"))
    row1_finish = orca.now() + datetime.timedelta(minutes=11)
    w.expect("space", re.compile(r"Event 1 started, 10 minutes \d+ seconds left"))

    w.expect("Tab", "Event 2 description push button")
    w.expect("Tab", "Event 2 remaining time push button")
    w.expect("space", "Event 2 setting, no duration")
    w.expect("Tab", "Event 2 duration")
    w.expect("Up", "1 minute")
    row2_finish = orca.now() + datetime.timedelta(minutes=1)
    orca.advance_clock(35)
    w.expect("Tab", "Event 2 start push button")
    w.expect("space", re.compile(r"Event 2 started, 2\d seconds left"))

    # Flat review (Orca's keypad: 8 the current line, 7 the one above, 9 the one below) reads each row
    # as the screen shows it, in words: the description, the state and time, the finish, the button.
    w.expect("KP_Up", re.compile(r"^Free 2\d seconds left, last minute, rings at 12:00 12:00 Event 2 duration Event 2 stop +Clear$"))
    w.expect("KP_Home", re.compile(r"^Tea\. Hot 10 minutes \d+ seconds left, rings at (12:1\d) \1 Event 1 duration Event 1 stop +Clear$"))
    w.expect(["KP_Page_Up", "KP_Page_Up"], "Free free, press to set a duration Event 3 finish time Event 3 duration Event 3 start")

    # A quick Space as the alarm opens (a Space on a running row's remaining time does nothing, and
    # they come every 0.3 s until the alarm is there): told once to press again, and not locked out.
    w.expect("shift+Tab", "Event 2 remaining time push button")
    orca.set_clock(max(orca.now(), row2_finish - datetime.timedelta(seconds=2)))
    said = []
    end = time.monotonic() + 30
    while not orca.window_shown("Event # 2") and time.monotonic() < end:
        said += orca.key("space", first_word=0.0, settle=0.0)
        said += orca.late
        time.sleep(0.3)
    said += orca.key("space", first_word=0.0, settle=0.0)
    said += orca.late
    end = time.monotonic() + 15
    while time.monotonic() < end and not all(w.found(said, [words]) for words in TOLD_AT_ONCE):
        said += orca.listen(first_word=0.5)
    w.heard("spaces", said)
    for words in TOLD_AT_ONCE:
        if not w.found(said, [words]):
            raise SessionError(f"Orca did not say {words!r} as the alarm opened under Spaces: {said}")
    w.once(said, "press Space again")
    orca.set_clock(max(orca.now(), row1_finish - datetime.timedelta(seconds=3)))
    w.expect(None, "Event # 1. Tea", seconds=30)
    if not orca.window_shown("Event # 1"):
        raise SessionError("row 1's alarm did not take the alarm window over")

    # Cancel names the alarm's event, and the one that still flashes under it.
    orca.past_alarm_guard()
    w.expect("Tab", "Cancel push button")
    # The board's focus is where the user left it, on row 2's remaining time, which reads expired.
    w.expect("space", "Event 1 alarm cancelled and cleared, Event 2 still expired",
             "Event 2 remaining time push button", "expired")
    w.expect("space", "Event 2 expired, setting")
    w.expect("Tab", "Event 2 duration")
    w.expect("Tab", "Event 2 stop push button")
    # Stopping an expired row: said stopped, and its state said once, by the cell that takes the focus.
    said = w.expect("space", "Event 2 stopped")
    if not w.found(said, ["Event 2 remaining time push button"]):
        raise SessionError(f"the stopped row's remaining time did not take the focus: {said}")
    w.once(said, "setting, no duration")
    w.expect("Tab", "Event 2 duration")
    w.expect("Tab", "Event 2 clear push button")
    w.expect("space", "Event 2 cleared")

    # With another program's text entry focused, the alarm opens without the keyboard: it is heard
    # all the same, with the way to it, and a Space typed in the entry answers nothing.
    w.expect("Tab", "Event 3 description push button")
    w.expect("Tab", "Event 3 remaining time push button")
    w.expect("space", "Event 3 setting, no duration")
    w.expect("Tab", "Event 3 duration")
    w.expect("Up", "1 minute")
    row3_finish = orca.now() + datetime.timedelta(minutes=1)
    w.expect("Tab", "Event 3 start push button")
    w.expect("space", "Event 3 started")
    entry = orca.spawn(["zenity", "--entry", "--title=Elsewhere", "--text=Notes"], "entry.log")
    w.expect(None, "Elsewhere", seconds=20)
    orca.set_clock(row3_finish - datetime.timedelta(seconds=2))
    heard_alarm = ("Varnock alarm, Event # 3. No Description for this Event. Switch to the window Varnock "
                   "Event # 3 to answer it")
    said = []
    shown = None
    end = time.monotonic() + 30
    while not w.found(said, [heard_alarm]) and time.monotonic() < end:
        said += orca.listen(first_word=0.05, settle=0.0)
        if shown is None and orca.window_shown("Event # 3"):
            shown = time.monotonic()
    heard = time.monotonic()
    w.heard("(waiting)", said)
    if not w.found(said, [heard_alarm]):
        raise SessionError(f"the alarm under another program's window was not heard: {said}")
    # A figure, not a check: from the alarm's window found on the screen to its words in Orca's log,
    # each polled every few tens of milliseconds (the window opens at the first tick after the finish).
    if shown is not None:
        print(f"the alarm under another program was heard {heard - shown:.2f} s after its window showed", flush=True)
    w.expect("space", "space")
    if not orca.window_shown("Event # 3") or w.found(w.everything, ["Event 3 alarm acknowledged"]):
        raise SessionError("a Space typed in another program answered the alarm")
    # Turning to the program leads to the alarm and says it, not the board behind it: Orca reads the
    # alert, or only the focused button when it found the alert active already, which the button's
    # description then names.
    said = w.expect("alt+Tab", "Acknowledge push button", "Event # 3. No Description for this Event")
    if w.found(said, ["frame"]) or w.found(said, ["unfocused"]):
        raise SessionError(f"turning to the program named the board before its alarm: {said}")
    orca.past_alarm_guard()
    w.expect("space", "Event 3 alarm acknowledged")
    orca.stop(entry)

    for pattern in NEVER_SAID:
        wrong = [line for line in w.everything if pattern.search(line)]
        if wrong:
            raise SessionError(f"Orca said {wrong}")


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().split("\n\n")[-1], file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])
    started = time.monotonic()
    with OrcaSession(settle=1.0) as orca:
        try:
            walk(orca, program)
        except SessionError as error:
            print(f"FAILED: {error}")
            print("--- the program's output:\n" + orca.program_output())
            return 1
    print(f"passed in {time.monotonic() - started:.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
