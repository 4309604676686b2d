#!/usr/bin/env python3
"""onsets.py RAW: prints, one a line, the times in seconds at which a sound starts in a recording
(48 kHz stereo 16-bit), where a sound is 10 ms windows louder than a threshold after at least
0.2 s of quiet."""
import array
import sys

RATE, CHANNELS, WINDOW = 48000, 2, 480  # 10 ms windows

samples = array.array("h")
with open(sys.argv[1], "rb") as f:
    samples.frombytes(f.read())
quiet_since = 0.0
loud = False
step = WINDOW * CHANNELS
for start in range(0, len(samples) - step, step):
    t = start / CHANNELS / RATE
    peak = max(abs(v) for v in samples[start:start + step])
    if peak > 1000:
        if not loud and t - quiet_since >= 0.2:
            print(f"{t:.3f}")
        loud = True
    else:
        if loud:
            quiet_since = t
        loud = False
