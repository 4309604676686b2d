#!/usr/bin/python3
"""A whole alarm with the keyboard alone, heard as a screen reader hears it.

Drives the running program with key events only (xdotool key and type to the focused window, never
the pointer) and follows it on the accessibility bus: row 3 set to two minutes, its description
typed, started, expired (the clock moved on through libfaketime's timestamp file), the alarm read and
acknowledged, the row stopped and cleared. Each step prints what a screen reader is told: the
object that has the focus with its role, description and states, and the events that came in.

usage: keyboard_alarm.py FAKETIME_FILE FAKE_START STARTED
FAKE_START is the time in the file ("YYYY-MM-DD hh:mm:ss") and STARTED the real time (seconds since
the epoch) at which the program was started with it."""
import datetime
import re
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(sys.path[0], "..", "..", "tools", "session"))
import session  # noqa: E402

from gi.repository import Atspi, GLib  # noqa: E402

EVENTS = [
    "focus:",
    "object:state-changed:focused",
    "object:state-changed:showing",
    "object:state-changed:sensitive",
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "object:property-change:accessible-value",
    "window:activate",
    "window:create",
]


class Failure(Exception):
    pass


class Listener:
    """Collects the bus's events while the main loop is pumped."""

    def __init__(self):
        self.events = []
        self.listener = Atspi.EventListener.new(self.received)
        for kind in EVENTS:
            self.listener.register(kind)

    def received(self, event):
        try:
            source = event.source
            self.events.append((event.type, event.detail1, source, describe(source)))
        except Exception:  # the object went away before it could be read
            pass

    def pump(self, seconds):
        context = GLib.MainContext.default()
        end = time.time() + seconds
        while time.time() < end:
            while context.pending():
                context.iteration(False)
            time.sleep(0.01)

    def take(self):
        taken, self.events = self.events, []
        return taken

    def wait_for(self, what, test, seconds=10):
        """Pumps until an event passes test(type, detail1, source); returns the events seen so far."""
        end = time.time() + seconds
        seen = []
        while time.time() < end:
            self.pump(0.05)
            new = self.take()
            seen += new
            if any(test(kind, detail, source) for kind, detail, source, _ in new):
                return seen
        raise Failure(f"no event for {what}; seen: {[(k, d, s) for k, d, _, s in seen]}")


def describe(node):
    """What a screen reader says of an object: its name, role, description, value and states."""
    node.clear_cache()
    text = f"{node.get_name()!r} {node.get_role_name()}"
    description = node.get_description()
    if description:
        text += f", {description!r}"
    if "Value" in node.get_interfaces():
        text += f", value {node.get_current_value():g}"
    states = node.get_state_set()
    if not states.contains(Atspi.StateType.ENABLED):
        text += ", unavailable"
    if states.contains(Atspi.StateType.FOCUSED):
        text += ", focused"
    return text


def find_on_desktop(name, role=None):
    try:
        return session.find(name, role)[0]
    except session.NotFound as missing:
        raise Failure(str(missing))


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "40", *keys], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


class Drive:
    def __init__(self, clock_file, fake_start, started):
        self.bus = Listener()
        self.clock_file = clock_file
        self.fake_start = datetime.datetime.strptime(fake_start, "%Y-%m-%d %H:%M:%S")
        self.fake_written = float(started)
        self.step_number = 0

    def step(self, title):
        self.shot()
        self.step_number += 1
        print(f"\n{self.step_number}. {title}")

    def shot(self):
        """With VARNOCK_SHOTS set to a folder: the screen as the step left it."""
        folder = os.environ.get("VARNOCK_SHOTS")
        if folder and self.step_number:
            self.bus.pump(0.2)
            path = os.path.join(folder, f"keyboard-alarm-{self.step_number:02d}.png")
            subprocess.run(["/usr/bin/import", "-window", "root", path], check=True)

    def say(self, events):
        """Prints what the events tell a screen reader, each object's present words once per kind."""
        shown = set()
        for kind, detail, _, words in events:
            if kind.startswith("object:state-changed") and not detail:
                continue
            line = f"   {kind}: {words}"
            if line not in shown:
                shown.add(line)
                print(line)

    def focused(self, events):
        for kind, detail, source, _ in reversed(events):
            if kind in ("focus:", "object:state-changed:focused") and detail:
                return source
        return None

    def press_until_focused(self, name, keys=("Tab",)):
        """Presses the keys again and again until the named object has the focus; prints each stop."""
        for _ in range(60):
            key(*keys)
            events = self.bus.wait_for(
                "a focus change",
                lambda kind, detail, source: kind == "object:state-changed:focused" and detail == 1,
            )
            source = self.focused(events)
            words = describe(source)
            print(f"   {'+'.join(keys)} -> {words}")
            if source.get_name() == name:
                return source
        raise Failure(f"{name!r} never took the focus")

    def now(self):
        return self.fake_start + datetime.timedelta(seconds=time.time() - self.fake_written)

    def set_clock(self, moment):
        with open(self.clock_file, "w") as out:
            out.write(moment.strftime("@%Y-%m-%d %H:%M:%S\n"))
        self.fake_start = moment
        self.fake_written = time.time()


def seconds_in(words):
    """The length of time in words such as "1 minute 59 seconds", in seconds."""
    units = {"hour": 3600, "minute": 60, "second": 1}
    return sum(int(count) * units[unit] for count, unit in re.findall(r"(\d+) (hour|minute|second)s?", words))


def expect(condition, what):
    if not condition:
        raise Failure(what)


def run(drive):
    bus = drive.bus
    main = find_on_desktop("Varnock", "frame")
    drive.step("The main window, as it opens")
    print(f"   {describe(main)}")
    hide = session.find_in(main, "Hide", "push button")
    expect(hide.get_state_set().contains(Atspi.StateType.FOCUSED), "Hide does not have the focus at start")
    print(f"   focus: {describe(hide)}")

    drive.step("Tab to row 3's remaining time; Space sets the row")
    remaining = drive.press_until_focused("Event 3 remaining time")
    actions = [remaining.get_action_name(i) for i in range(remaining.get_n_actions())]
    print(f"   actions: {actions}")
    expect(actions and actions[0] == "Press", f"the cell has no press action: {actions}")
    key("space")
    events = bus.wait_for("setting mode", lambda k, d, s: s.get_name() == "Event 3 remaining time"
                          and k.endswith("accessible-description"))
    drive.say(events)
    expect(remaining.get_description() == "setting, no duration",
           f"not in setting mode: {remaining.get_description()!r}")

    drive.step("Tab on to row 3's duration; Up twice: two minutes")
    duration = drive.press_until_focused("Event 3 duration")
    key("Up", "Up")
    bus.pump(0.5)
    drive.say(bus.take())
    print(f"   now: {describe(duration)}")
    expect(duration.get_current_value() == 2, f"the duration is {duration.get_current_value()}")
    expect(duration.get_description() == "2 minutes", f"the duration reads {duration.get_description()!r}")
    expect(remaining.get_description().startswith("setting, 2 minutes, counting down, rings at "),
           f"the row reads {remaining.get_description()!r}")

    drive.step("Shift+Tab back to row 3's description; Space opens the description dialog")
    drive.press_until_focused("Event 3 description", ("shift+Tab",))
    key("space")
    events = bus.wait_for("the description dialog", lambda k, d, s: k == "object:state-changed:focused"
                          and d == 1 and s.get_name() == "Short Description")
    drive.say(events)
    dialog = find_on_desktop("Description for Event 3", "dialog")
    print(f"   dialog: {describe(dialog)}")

    drive.step("Type the short description, Tab, type the expanded one, Tab to OK, Space")
    type_text("Tea")
    key("Tab")
    bus.wait_for("the expanded box", lambda k, d, s: k == "object:state-changed:focused" and d == 1
                 and s.get_name().startswith("Expanded Description"))
    type_text("Green tea, two minutes")
    drive.press_until_focused("OK")
    bus.take()
    key("space")
    events = bus.wait_for("the description in the row", lambda k, d, s: s.get_name() == "Event 3 description"
                          and k == "object:state-changed:focused" and d == 1)
    drive.say(events)
    description = session.find_in(main, "Event 3 description")
    expect(description.get_description() == "Tea. Green tea, two minutes",
           f"the row's description is {description.get_description()!r}")

    drive.step("Tab to row 3's button; Space starts the row")
    button = drive.press_until_focused("Event 3 start")
    key("space")
    events = bus.wait_for("the running row", lambda k, d, s: s.get_name() == "Event 3 remaining time"
                          and k.endswith("accessible-description") and " left, " in s.get_description())
    events += bus.wait_for("the first second", lambda k, d, s: s.get_name() == "Event 3 remaining time"
                           and k.endswith("accessible-description") and "seconds left" in s.get_description())
    drive.say(events)
    print(f"   the button now: {describe(button)}")
    expect(button.get_name() == "Event 3 stop", f"the button is named {button.get_name()!r}")

    drive.step("The clock moves on to six seconds before the finish: the last minute")
    left = seconds_in(remaining.get_description().split(" left")[0])
    drive.set_clock(drive.now() + datetime.timedelta(seconds=left - 6))
    events = bus.wait_for("the last minute", lambda k, d, s: s.get_name() == "Event 3 remaining time"
                          and "last minute" in s.get_description())
    print(f"   {describe(remaining)}")

    drive.step("The row expires: the alarm")
    events = bus.wait_for("the alarm", lambda k, d, s: k == "object:state-changed:focused" and d == 1
                          and s.get_name() == "Acknowledge", seconds=15)
    drive.say(events)
    alarm = find_on_desktop("Event # 3", "alert")
    print(f"   the alert: {describe(alarm)}")
    texts = []
    for i in range(alarm.get_child_count()):
        child = alarm.get_child_at_index(i)
        if child.get_role_name() in ("static", "label"):
            texts.append(child.get_name())
            print(f"   in it: {describe(child)}")
    expect(texts == ["Tea", "Green tea, two minutes"], f"the alert reads {texts}")
    expect(remaining.get_description() == "expired", f"the row reads {remaining.get_description()!r}")

    drive.step("Space acknowledges the alarm")
    session.past_alarm_guard()
    key("space")
    events = bus.wait_for("the main window again", lambda k, d, s: k == "object:state-changed:focused"
                          and d == 1 and s.get_name() == "Event 3 stop")
    drive.say(events)

    drive.step("Space on the button stops the expired row")
    key("space")
    events = bus.wait_for("the stopped row", lambda k, d, s: s.get_name() == "Event 3 remaining time"
                          and k.endswith("accessible-description") and s.get_description() == "setting, no duration")
    bus.pump(0.5)
    events += bus.take()
    drive.say(events)

    drive.step("Tab to row 3's Clear; Space frees the row")
    clear = drive.press_until_focused("Event 3 clear")
    key("space")
    events = bus.wait_for("the free row", lambda k, d, s: s.get_name() == "Event 3 description"
                          and k.endswith("accessible-description") and s.get_description() == "Free")
    bus.pump(0.5)
    events += bus.take()
    drive.say(events)
    print(f"   {describe(description)}; {describe(remaining)}; {describe(clear)}")
    expect(remaining.get_description() == "free, press to set a duration",
           f"the row reads {remaining.get_description()!r}")

    drive.step("Rows 1 and 2 set to one and two minutes; both expire, the second while the alarm is open")
    for row, presses in ((1, 1), (2, 2)):
        drive.press_until_focused(f"Event {row} remaining time")
        key("space")
        drive.press_until_focused(f"Event {row} duration")
        key(*["Up"] * presses)
        bus.pump(0.3)
    bus.take()
    drive.set_clock(drive.now() + datetime.timedelta(seconds=61))
    events = bus.wait_for("the first alarm", lambda k, d, s: k == "window:activate" and s.get_name() == "Event # 1",
                          seconds=15)
    drive.say(events)
    alarm = find_on_desktop("Event # 1", "alert")
    drive.set_clock(drive.now() + datetime.timedelta(seconds=60))
    events = bus.wait_for("the alarm rewritten", lambda k, d, s: k.endswith("accessible-description")
                          and s.get_name() == "Acknowledge", seconds=15)
    bus.pump(0.3)
    events += bus.take()
    drive.say(events)
    texts = [alarm.get_child_at_index(i).get_name() for i in range(alarm.get_child_count())
             if alarm.get_child_at_index(i).get_role_name() == "label"]
    print(f"   the alert now: {describe(alarm)}, {texts}")
    expect(alarm.get_name() == "Event # 2" and texts == ["Event # 2", "No Description for this Event"],
           f"the alert was not rewritten: {alarm.get_name()!r}, {texts}")
    acknowledge = session.find_in(alarm, "Acknowledge", "push button")
    expect(acknowledge.get_description() == "Event # 2. No Description for this Event",
           f"the focused button does not tell of the new alarm: {acknowledge.get_description()!r}")
    session.past_alarm_guard()
    key("space")
    bus.wait_for("the main window again", lambda k, d, s: k == "window:activate" and s.get_name() == "Varnock")


def main():
    drive = Drive(*sys.argv[1:4])
    try:
        run(drive)
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    drive.shot()
    print("\nthe whole alarm went by with the keyboard alone")
    return 0


if __name__ == "__main__":
    sys.exit(main())
