#!/usr/bin/python3
"""PyEphem doing the work of `tovalin-cli almanac --year YEAR` at a site in
Japan time, once, for scripts/bench_whole_process.sh: dawn and dusk (the
sun's centre at -7.361 degrees), sunrise and sunset (the upper limb at
-0:35:08, no refraction), moonrise and moonset (the centre at -0:35:08),
each the first in its local day, with the azimuth of the four rises and
sets. Pressure 0.

usage: pyephem_almanac.py YEAR LATITUDE LONGITUDE   prints the events found
"""

import sys

import ephem

HORIZON = "-0:35:08.0016"  # 0.585556 degrees
TWILIGHT = "-7.361"


def events_of_year(year, latitude, longitude):
    """How many events were found; LATITUDE and LONGITUDE as PyEphem's angle texts."""
    site = ephem.Observer()
    site.lat, site.lon = latitude, longitude
    site.pressure = 0
    sun, moon = ephem.Sun(), ephem.Moon()
    searches = ((sun, TWILIGHT, True, False), (sun, HORIZON, False, True),
                (moon, HORIZON, True, True))
    first = ephem.Date("%d/12/31 15:00" % (year - 1))  # local midnight, UTC+9
    days = 366 if year % 4 == 0 and (year % 100 != 0 or year % 400 == 0) else 365
    found = 0
    for day in range(days):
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
    print(events_of_year(int(argv[1]), argv[2], argv[3]))


if __name__ == "__main__":
    main(sys.argv)
