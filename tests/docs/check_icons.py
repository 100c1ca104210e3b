#!/usr/bin/env python3
"""Regenerates the icons into a scratch folder and compares them with the
committed ones in assets/: the generator is deterministic, so any difference
means the assets and the generator have drifted apart.

usage: check_icons.py SOURCE_DIR
"""

import filecmp
import os
import subprocess
import sys
import tempfile

NAMES = ["Tovalin.ico", "Tovalin_sun.ico", "Tovalin_moon.ico",
         "tovalin-16.png", "tovalin-32.png", "tovalin-48.png", "tovalin-256.png"]


def main(source_dir):
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, os.path.join(source_dir, "scripts", "make_icons.py"),
                        "--out", out], check=True, stdout=subprocess.DEVNULL)
        differ = [n for n in NAMES
                  if not filecmp.cmp(os.path.join(out, n),
                                     os.path.join(source_dir, "assets", n), shallow=False)]
    for name in differ:
        print("assets/%s differs from what scripts/make_icons.py draws" % name)
    print("%d icon files compared, %d differ" % (len(NAMES), len(differ)))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
