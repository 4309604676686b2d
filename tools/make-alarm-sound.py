#!/usr/bin/env python3
"""Writes resources/alarm.wav, Varnock's own alarm sound: three quick rising chirps of a bell-like
tone, 0.75 s in all, 44.1 kHz 16-bit mono. The output is the same on every run."""
import math
import struct
import sys
import wave
from pathlib import Path

RATE = 44100


def chirp(start_hz, end_hz, seconds):
    count = int(seconds * RATE)
    phase = 0.0
    for i in range(count):
        t = i / RATE
        hz = start_hz + (end_hz - start_hz) * t / seconds
        phase += 2 * math.pi * hz / RATE
        # a bright tone: the fundamental with two softer overtones
        value = math.sin(phase) + 0.35 * math.sin(2 * phase) + 0.15 * math.sin(3 * phase)
        attack = min(1.0, t / 0.005)
        decay = math.exp(-4.0 * t / seconds)
        release = min(1.0, (seconds - t) / 0.01)
        yield value / 1.5 * attack * decay * release


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "resources" / "alarm.wav"
    samples = []
    for _ in range(3):
        samples += list(chirp(880.0, 1320.0, 0.16))
        samples += silence(0.07)
    samples += silence(0.06)
    peak = 0.8
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * peak * 32767)) for s in samples)
    with wave.open(str(out), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    print(f"{out}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
