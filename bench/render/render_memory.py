#!/usr/bin/env python3
"""Peak memory of an off-screen render of a whole level against its peak after the first second.

Off-screen rendering must not hold on to what earlier frames drew: the whole level's peak should
stay within a tenth of what the first second needed. Both runs are the same deterministic run
of the bot (same scene, seed and screen), the first cut short after one second of game time.

usage: render_memory.py KLONKEROO [SCENE ...]
"""

import os
import subprocess
import sys
import tempfile

GOAL = 1.10
SCREEN = "1080x1920"


def peak_kib(binary, scene, length):
    """The peak resident memory of one headless render run, in KiB."""
    with tempfile.TemporaryDirectory(prefix="klonkeroo-render-memory-") as data:
        command = [binary, "sim", "--scene", scene, "--autoplay", "--render", "--screen", SCREEN,
                   "--seed", "1", "--data-dir", data] + length
        child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        errors = child.stderr.read().decode(errors="replace")
        # wait4 gives this child's own peak, not the largest of all children so far.
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
        if child.returncode != 0:
            sys.exit(f"render_memory: {' '.join(command)} failed ({child.returncode}): {errors}")
        return usage.ru_maxrss


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    binary = sys.argv[1]
    scenes = sys.argv[2:] or ["Dominoes"]
    print(f"sim --render memory at {SCREEN}, whole level (bot) / first second (goal <= {GOAL:.2f})")
    for scene in scenes:
        first = peak_kib(binary, scene, ["--seconds", "1"])
        whole = peak_kib(binary, scene, ["--levels", "1"])
        print(f"  {scene:<10} first second {first / 1024:6.1f} MiB, whole level "
              f"{whole / 1024:6.1f} MiB: ratio {whole / first:.3f}")


if __name__ == "__main__":
    main()
