#!/usr/bin/env python3
"""Writes the board fuzz target's seed corpus (tests/fuzz/corpus/) from the scenario scripts
(tests/scenarios/*.scn): each statement becomes the bytes of the same step, checks are dropped, and
a clock statement becomes a clock move from the time before it."""
import datetime
import shlex
import struct
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ROW_COMMANDS = {"toggleSetting": 0, "startStop": 1, "clearRow": 2, "openDescription": 3}
COMMANDS = {"applyDescription": 4, "closeDescription": 5, "hideMain": 6, "acknowledgeAlarm": 7,
            "cancelAlarm": 8, "countdown": 12, "blink": 13, "flash": 14}
START = datetime.datetime(2026, 12, 22, 12, 0, 0)  # where the fuzz target's clock starts


def advance(seconds):
    whole = int(seconds)
    millis = round((seconds - whole) * 1000)
    out = b""
    while whole:  # a step moves the clock by at most 68 years
        step = max(-(2**31), min(2**31 - 1, whole))
        out += bytes([16]) + struct.pack("<i", step)
        whole -= step
    if millis:
        out += bytes([15]) + struct.pack("<h", millis)
    return out


def translate(script):
    out = b""
    now = START
    for line in script.read_text().splitlines():
        words = shlex.split(line, comments=True)
        if not words:
            continue
        verb, args = words[0], words[1:]
        if verb in ROW_COMMANDS:
            out += bytes([ROW_COMMANDS[verb], int(args[0])])
        elif verb in COMMANDS:
            out += bytes([COMMANDS[verb]])
        elif verb == "spin":
            out += bytes([9, int(args[0])]) + struct.pack("<H", int(args[1]))
        elif verb == "type":
            out += bytes([11])
            for text in args[:2]:
                data = text.encode()[:15]
                out += bytes([len(data)]) + data
        elif verb == "windowState":
            out += bytes([17, 0 if args[0] == "Normal" else 1])
        elif verb == "advance":
            out += advance(float(args[0]))
            now += datetime.timedelta(seconds=float(args[0]))
        elif verb == "clock":
            then = datetime.datetime.fromisoformat(f"{args[0]} {args[1]}")
            out += advance((then - now).total_seconds())
            now = then
    return out


def main():
    corpus = ROOT / "tests" / "fuzz" / "corpus"
    corpus.mkdir(parents=True, exist_ok=True)
    for script in sorted((ROOT / "tests" / "scenarios").glob("*.scn")):
        (corpus / script.stem).write_bytes(translate(script))
        print(f"{script.stem}: {len((corpus / script.stem).read_bytes())} bytes")


if __name__ == "__main__":
    main()
