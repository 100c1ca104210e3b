#!/usr/bin/python3
"""Reference durations of totality and annularity from PyEphem's sun and moon.

The geometry of make_pyephem_eclipses.py (the program's, eclipses/*.h,
written again on PyEphem's apparent places and sidereal time), carried on:

  local duration     C3 - C2 at a site: the topocentric discs' separation
                     equal to the difference of the semidiameters (moon
                     k = 0.272281)
  central duration   the local duration at the place of greatest eclipse:
                     where the line from the sun's centre through the
                     moon's, at the instant it passes nearest the Earth's
                     centre, meets the WGS 84 ellipsoid (height 0)
  diameter fraction  at the site's least separation, the part of the sun's
                     diameter along the line of centres that the moon covers
                     (r_sun + r_moon - separation) / (2 r_sun), moon
                     k = 0.2725076, also in totality or annularity

Every instant is a TT Julian date; durations are seconds.

usage: make_pyephem_durations.py   (writes pyephem_durations.csv beside itself)
       make_pyephem_durations.py --our-delta-t
           prints the same rows for 2030 and 2035 with the Earth turned by
           the program's Delta T (precise/delta_t.h, its prediction after
           2026) instead of PyEphem's: the moons' difference alone
           (docs/accuracy.md, "Eclipse durations at a site")
"""

import math
import os
import sys

import ephem

import make_pyephem_eclipses
from make_pyephem_eclipses import (A, F, HERE, K_INNER, K_OUTER, SUN_R, angle, axis_distance,
                                   least, norm, site_vec, sub, tt_of_date, zero)

# (date near the eclipse, sites as (name, latitude, longitude, metres)).
ECLIPSES = [
    ("2035-09-02", [("Toyama", 36.6953, 137.2113, 0), ("Tokyo", 35.6581, 139.7414, 0)]),
    ("2030-06-01", [("Sapporo", 43.0618, 141.3545, 0)]),
    ("2012-05-21", [("Tokyo", 35.6581, 139.7414, 0)]),
    ("2009-07-22", [("Tokyo", 35.6581, 139.7414, 0)]),
]


def greatest_place(t):
    """Geodetic latitude and longitude where the axis meets the ellipsoid at t."""
    s, m, gast = bodies(t)
    stretch = [1 / A, 1 / A, 1 / (A * (1 - F))]
    ms = [m[i] * stretch[i] for i in range(3)]
    d = sub(ms, [s[i] * stretch[i] for i in range(3)])
    d = [x / norm(d) for x in d]
    md = sum(ms[i] * d[i] for i in range(3))
    k = -md - math.sqrt(md * md - (sum(x * x for x in ms) - 1))
    p = [(ms[i] + k * d[i]) / stretch[i] for i in range(3)]
    lat = math.degrees(math.atan2(p[2], (1 - F) ** 2 * math.hypot(p[0], p[1])))
    lon = (math.degrees(math.atan2(p[1], p[0]) - gast) + 540) % 360 - 180
    return lat, lon


def local(t, lat, lon, h):
    """(C2, C3, diameter fraction) at a site; C2 and C3 None where partial."""
    def discs(x):
        s, m, gast = bodies(x)
        p = site_vec(lat, lon, h, gast)
        ts, tm = sub(s, p), sub(m, p)
        return (angle(ts, tm), math.asin(SUN_R / norm(ts)), math.asin(K_OUTER * A / norm(tm)),
                math.asin(K_INNER * A / norm(tm)))
    tmax = least(lambda x: discs(x)[0], t - 0.3, t + 0.3)
    sep, ss, sm, smi = discs(tmax)
    fraction = (ss + sm - sep) / (2 * ss)
    if sep >= abs(smi - ss):
        return None, None, fraction
    inner = lambda x: (lambda v: v[0] - abs(v[3] - v[1]))(discs(x))
    return zero(inner, tmax - 0.1, tmax), zero(inner, tmax, tmax + 0.1), fraction


def rows_of(day, sites):
    t = least(lambda x: axis_distance(x)[0], tt_of_date(day) - 0.2, tt_of_date(day) + 1.2)
    lat, lon = greatest_place(t)
    c2, c3, fraction = local(t, lat, lon, 0)
    rows = ["central,%s,%.7f,%.4f,%.4f,%.2f,%.5f" % (day, t, lat, lon, (c3 - c2) * 86400, fraction)]
    for name, slat, slon, h in sites:
        c2, c3, fraction = local(t, slat, slon, h)
        duration = "" if c2 is None else "%.2f" % ((c3 - c2) * 86400)
        rows.append("local,%s,%s,%.4f,%.4f,%d,%s,%.5f" % (day, name, slat, slon, h, duration,
                                                       fraction))
    return rows


def bodies(jd_tt):
    return BODIES(jd_tt)


BODIES = make_pyephem_eclipses.bodies


def our_delta_t(jd_tt):
    """The program's Delta T (s) from 2026 to 2050: the cubic Hermite from
    the last observed value, level, to Espenak and Meeus's curve at 2050."""
    year = 2000 + (jd_tt - 2451544.5) / 365.2425
    assert 2026 <= year < 2050
    em = lambda y: -20 + 32 * ((y - 1820) / 100) ** 2 - 0.5628 * (2150 - y)
    h, s, p0 = 24.0, (year - 2026) / 24.0, 69.1099
    p1, m1 = em(2050), (0.64 * (2050 - 1820) / 100 + 0.5628) * h
    return ((2 * s ** 3 - 3 * s ** 2 + 1) * p0 + (-2 * s ** 3 + 3 * s ** 2) * p1
            + (s ** 3 - s ** 2) * m1)


def bodies_our_delta_t(jd_tt):
    """PyEphem's sun and moon at jd_tt, the sidereal time of UT = TT - our Delta T."""
    s, m, _ = make_pyephem_eclipses.bodies(jd_tt)
    o = ephem.Observer()
    o.lon, o.lat, o.pressure = 0, 0, 0
    o.date = ephem.Date(jd_tt - our_delta_t(jd_tt) / 86400.0 - make_pyephem_eclipses.DUBLIN_JD)
    return s, m, float(o.sidereal_time())


def main():
    if sys.argv[1:] == ["--our-delta-t"]:
        global BODIES
        BODIES = bodies_our_delta_t
        for day, sites in ECLIPSES[:2]:
            print("\n".join(rows_of(day, sites)))
        return
    lines = ["# made by make_pyephem_durations.py from PyEphem %s; TT Julian dates, seconds"
             % ephem.__version__,
             "# central,date,greatest,latitude,longitude,duration_s,diameter_fraction",
             "# local,date,site,lat,lon,metres,duration_s (empty where partial),diameter_fraction"]
    for day, sites in ECLIPSES:
        lines += rows_of(day, sites)
    with open(os.path.join(HERE, "pyephem_durations.csv"), "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
