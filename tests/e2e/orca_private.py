#!/usr/bin/python3
# Runs Debian's Orca for a whole-program test, on the accessibility bus the
# environment names (the test's own):
#
#   orca_private.py PREFS LOG
#
# Orca reads its settings from the folder PREFS (the test's), and writes its
# debug log, which holds every utterance as a line "SPEECH OUTPUT: '...'",
# into LOG. The test's settings give it no speech server, so nothing is
# spoken aloud and no speech server is started.
#
# The orca command itself is not used: it looks for the user's other Orcas
# and refuses to start beside one (or, with --replace, kills them), and it
# names its process "orca", which another Orca would find in turn. This runs
# the same Orca beside any other, and neither sees the other.

import sys

from orca import debug


def main():
    prefs, log = sys.argv[1], sys.argv[2]
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(log, "w", buffering=1)

    from orca import orca

    manager = orca.getSettingsManager()
    manager.activate(prefs, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
