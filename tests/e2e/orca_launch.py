#!/usr/bin/python3
"""Starts Orca as /usr/bin/orca does, less its hunt for other Orcas: /usr/bin/orca refuses to start
while any Orca of the same user runs, and with --replace kills every one of them, a screen reader
that another test or a person is using included. This one touches only itself.

usage: orca_launch.py PREFS_DIR DEBUG_FILE
The debug output (every `SPEECH OUTPUT:` line) goes to DEBUG_FILE; give a terminal (/dev/tty under
`script`) to have it a line at a time."""
import sys

from orca import debug

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[2], "w")

from orca import orca  # noqa: E402  (after the debug settings, as /usr/bin/orca does)

manager = orca.getSettingsManager()
manager.activate(sys.argv[1], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
