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

import sys
import time

import ephem

LATITUDE, LONGITUDE = "34.6937", "135.5023"
HORIZON = "-0:35:08.0016"  # 0.585556 degrees
TWILIGHT = "-7.361"


def year_of_events():
    site = ephem.Observer()
    site.lat, site.lon = LATITUDE, LONGITUDE
    site.pressure = 0
    sun, moon = ephem.Sun(), ephem.Moon()
    searches = (
        (sun, TWILIGHT, True, False),  # body, horizon, centre, with azimuth
        (sun, HORIZON, False, True),
        (moon, HORIZON, True, True),
    )
    # 2026-01-01 00:00 JST = 2025-12-31 15:00 UT.
    first = ephem.Date("2025/12/31 15:00")
    found = 0
    for day in range(365):
        start = ephem.Date(first + day)
        end = start + 1
        for body, horizon, centre, with_azimuth in searches:
            site.horizon = horizon
            for search in (site.next_rising, site.next_setting):
                site.date = start
                try:
                    t = search(body, use_center=centre)
                except ephem.CircumpolarError:
                    continue
                if t >= end:
                    continue
                found += 1
                if with_azimuth:
                    site.date = t
                    body.compute(site)
                    float(body.az)
    return found


def main(argv):
    repeats = int(argv[1]) if len(argv) > 1 else 5
    best = None
    for _ in range(repeats):
        t0 = time.process_time()
        year_of_events()
        elapsed = time.process_time() - t0
        best = elapsed if best is None else min(best, elapsed)
    print("%.1f" % (best * 1000))


if __name__ == "__main__":
    main(sys.argv)
