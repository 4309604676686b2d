#!/usr/bin/env bash
# One whole alarm by keyboard, heard through the real Orca (screen_reader.py, which starts and stops
# its own X server, buses, sound server, speech-dispatcher and Orca).
exec /usr/bin/python3 "$(dirname "$0")/screen_reader.py" "$1"
