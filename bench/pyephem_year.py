#!/usr/bin/python3
"""PyEphem's time for the work the almanac benchmark measures, for the
ratios scripts/bench_almanac.sh prints.

The window's six events at Osaka for the local days (Japan time) of 2026:
dawn and dusk (the sun's centre at -7.361 degrees), sunrise and sunset (the
upper limb at -0:35:08 with no refraction, as our refraction is in the
target), moonrise and moonset (the centre at -0:35:08), each the first in
its local day, with the azimuth of the four rises and sets. Pressure 0.

usage: pyephem_year.py [REPEATS]   prints the best CPU time in milliseconds
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "whole_process"))
from pyephem_almanac import events_of_year  # noqa: E402

LATITUDE, LONGITUDE = "34.6937", "135.5023"


def main(argv):
    repeats = int(argv[1]) if len(argv) > 1 else 5
    best = None
    for _ in range(repeats):
        t0 = time.process_time()
        events_of_year(2026, LATITUDE, LONGITUDE)
        elapsed = time.process_time() - t0
        best = elapsed if best is None else min(best, elapsed)
    print("%.1f" % (best * 1000))


if __name__ == "__main__":
    main(sys.argv)
