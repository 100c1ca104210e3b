#!/usr/bin/python3
"""Reference values for the precise ephemeris and the calendar, from PyEphem.

PyEphem (Debian python3-ephem) computes the sun from VSOP87 and the moon
from ELP-2000/82 with its own precession, nutation and aberration: an
implementation independent of ERFA. Every instant here is on the TT scale,
so that the two programs' models of Delta T (TT - UT) play no part: PyEphem
takes UT, and each TT instant is turned into UT with PyEphem's own Delta T
(ephem.delta_t) before it is computed.

Definitions, the same as the program's:
  apparent longitude   PyEphem's apparent geocentric right ascension and
                       declination of date (g_ra, g_dec) turned to the
                       ecliptic of date (libastro's eq_ecl); to first order
                       the obliquity's nutation moves latitude, not longitude
  solar term           the sun's apparent longitude a multiple of 15 degrees
  principal phase      the moon's apparent longitude minus the sun's
                       0, 90, 180, 270 degrees
  sidereal time        Greenwich apparent sidereal time at the UT instant

usage: make_pyephem_reference.py     (writes the .csv files beside itself)
"""

import math
import os

import ephem
from ephem import _libastro

HERE = os.path.dirname(os.path.abspath(__file__))
DUBLIN_JD = 2415020.0  # Julian date of ephem's day 0


def ut_of_tt(jd_tt):
    """PyEphem's date (UT, days from its epoch) of a TT Julian date."""
    d = jd_tt - DUBLIN_JD
    for _ in range(3):
        d = jd_tt - DUBLIN_JD - ephem.delta_t(d) / 86400.0
    return d


def apparent(body, jd_tt):
    d = ut_of_tt(jd_tt)
    body.compute(d)
    lon, lat = _libastro.eq_ecl(d, body.g_ra, body.g_dec)
    return math.degrees(lon) % 360.0, math.degrees(lat), d


def reduce180(x):
    return (x + 180.0) % 360.0 - 180.0


def instant_of(angle, target, guess):
    """The TT Julian date near guess at which angle(jd) reaches target."""
    return ephem.newton(lambda jd: reduce180(angle(jd) - target), guess, guess + 0.01)


SUN = ephem.Sun()
MOON = ephem.Moon()


def sun_longitude(jd_tt):
    return apparent(SUN, jd_tt)[0]


def elongation(jd_tt):
    return apparent(MOON, jd_tt)[0] - apparent(SUN, jd_tt)[0]


def solar_terms(year):
    """The 24 terms whose JST date lies in the year: (longitude, TT JD)."""
    rows = []
    start = ephem.julian_date(ephem.Date('%d/1/1' % year))
    for k in range(-1, 25):
        longitude = (285 + 15 * k) % 360
        guess = start + 5 + k * 365.2422 / 24
        jd = instant_of(sun_longitude, longitude, guess)
        ut = ut_of_tt(jd) + DUBLIN_JD + 9 / 24.0
        if int(ephem.Date(ut - DUBLIN_JD).tuple()[0]) == year:
            rows.append((longitude, jd))
    return rows


def principal_phases(year):
    """Every phase whose TT instant lies in the year: (quarter, TT JD)."""
    rows = []
    start = ephem.julian_date(ephem.Date('%d/1/1' % year))
    end = ephem.julian_date(ephem.Date('%d/1/1' % (year + 1)))
    # A new moon before the year, from PyEphem's own search, starts the walk.
    new = ephem.julian_date(ephem.previous_new_moon(ephem.Date('%d/1/1' % year)))
    for i in range(60):
        quarter = i % 4
        guess = new - 2 + (i // 4) * 29.530589 + quarter * 7.3826
        jd = instant_of(elongation, 90 * quarter, guess)
        if start <= jd < end:
            rows.append((quarter, jd))
    return rows


def write_positions():
    with open(os.path.join(HERE, 'pyephem_positions.csv'), 'w') as f:
        f.write('# jd_tt,jd_ut,sun_lon,sun_lat,sun_ra,sun_dec,sun_km,'
                'moon_lon,moon_lat,moon_ra,moon_dec,moon_km,gast\n')
        observer = ephem.Observer()
        observer.lon, observer.lat, observer.pressure = '0', '0', 0
        for k in range(41):
            jd_tt = 2415080.5 + k * 1826.2 + 0.37 * k  # 1900-03 to 2100, odd hours
            row = [jd_tt]
            for body in (SUN, MOON):
                lon, lat, d = apparent(body, jd_tt)
                if body is SUN:
                    row.append(d + DUBLIN_JD)
                row += [lon, lat, math.degrees(body.g_ra), math.degrees(body.g_dec),
                        body.earth_distance * 149597870.7]
            observer.date = ut_of_tt(jd_tt)
            row.append(math.degrees(observer.sidereal_time()))
            f.write(','.join('%.9f' % v for v in row) + '\n')


# Years of the tests: the model's first and last, the law's turns, the
# 2008 almanac, the 2033 problem and its neighbours.
TERM_YEARS = [1901, 1948, 1973, 2008, 2026, 2033, 2034, 2099]
PHASE_YEARS = [1901, 2008, 2033, 2099]


def write_calendar():
    with open(os.path.join(HERE, 'pyephem_calendar.csv'), 'w') as f:
        f.write('# kind,year,angle,jd_tt  (kind: term = solar term at the sun\'s longitude'
                ' angle; phase = principal phase at elongation angle)\n')
        for year in TERM_YEARS:
            for longitude, jd in solar_terms(year):
                f.write('term,%d,%d,%.8f\n' % (year, longitude, jd))
        for year in PHASE_YEARS:
            for quarter, jd in principal_phases(year):
                f.write('phase,%d,%d,%.8f\n' % (year, 90 * quarter, jd))


if __name__ == '__main__':
    write_positions()
    write_calendar()
