#!/usr/bin/python3
"""Compares the calendar's dump (tests/calendar/calendar_dump.cpp) with
PyEphem; see accuracy_calendar.sh. The definitions are those of
tests/data/make_pyephem_reference.py, whose functions this imports.

usage: accuracy_calendar.py DUMP.csv
"""

import math
import os
import sys

import ephem

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'data'))
import make_pyephem_reference as ref  # noqa: E402

TARGET_S = 30.0
JST = 9 / 24.0


def stats(values):
    n = len(values)
    return max(abs(v) for v in values), math.sqrt(sum(v * v for v in values) / n), n


def jst_minute(jd_ut):
    """The JST reading rounded to the minute, as minutes since JD 0."""
    return round((jd_ut + JST - 0.5) * 1440)


def jst_day(jd_ut):
    return math.floor(jd_ut + JST + 0.5)


def compare_instants(rows):
    """Term and phase differences in TT; date and minute changes in JST."""
    diffs = {'term': [], 'phase': []}
    dates = {'term': 0, 'phase': 0}
    minutes = {'term': 0, 'phase': 0}
    worst = {'term': None, 'phase': None}
    for kind, angle, jd_tt, our_dt in rows:
        angle_fn = ref.sun_longitude if kind == 'term' else ref.elongation
        theirs = ref.instant_of(angle_fn, angle * (1 if kind == 'term' else 90), jd_tt)
        d = (jd_tt - theirs) * 86400
        diffs[kind].append(d)
        if worst[kind] is None or abs(d) > abs(worst[kind][0]):
            worst[kind] = (d, jd_tt)
        # The JST readings each program prints, each with its own Delta T.
        ours_ut = jd_tt - our_dt / 86400
        their_ut = ref.ut_of_tt(theirs) + ref.DUBLIN_JD
        dates[kind] += jst_day(ours_ut) != jst_day(their_ut)
        minutes[kind] += jst_minute(ours_ut) != jst_minute(their_ut)
    return diffs, dates, minutes, worst


def compare_sun(rows):
    """Tokyo sunrise and sunset against PyEphem, the almanac's definition."""
    obs = ephem.Observer()
    obs.lat, obs.lon = '35:39:29.1572', '139:44:28.8869'
    obs.elevation, obs.pressure, obs.horizon = 0, 0, '-0:35:08'
    sun = ephem.Sun()
    diffs, minutes = [], 0
    for date, rise_ms, set_ms in rows:
        y, m, d = map(int, date.split('-'))
        obs.date = ephem.Date((y, m, d)) - JST  # 00:00 JST
        for ours_ms, method in ((rise_ms, obs.next_rising), (set_ms, obs.next_setting)):
            theirs = ephem.julian_date(method(sun)) - 2440587.5  # days since 1970
            ours = ours_ms / 86400000.0
            diffs.append((ours - theirs) * 86400)
            minutes += jst_minute(ours) != jst_minute(theirs)
    return diffs, minutes


def main(path):
    instants, suns, delta_t = [], [], []
    for line in open(path):
        f = line.strip().split(',')
        if f[0] in ('term', 'phase'):
            instants.append((f[0], int(f[1]), float(f[2]), float(f[3])))
        elif f[0] == 'sun':
            suns.append((f[1], int(f[2]), int(f[3])))
        elif f[0] == 'delta_t':
            delta_t.append((int(f[1]), float(f[2])))
    diffs, dates, minutes, worst = compare_instants(instants)
    failed = False
    print('%-14s %6s %9s %8s %11s %13s' % ('', 'count', 'max (s)', 'RMS (s)', 'JST dates', 'JST minutes'))
    for kind, label in (('term', 'solar terms'), ('phase', 'phases')):
        mx, rms, n = stats(diffs[kind])
        print('%-14s %6d %9.1f %8.1f %11d %13d' % (label, n, mx, rms, dates[kind], minutes[kind]))
        print('  largest at JD(TT) %.5f: %+.1f s' % (worst[kind][1], worst[kind][0]))
        failed |= mx >= TARGET_S
    sun_diffs, sun_minutes = compare_sun(suns)
    mx, rms, n = stats(sun_diffs)
    print('%-14s %6d %9.1f %8.1f %11s %13d' % ('Tokyo sun', n, mx, rms, '-', sun_minutes))
    print('\nDelta T (s): ours, PyEphem\'s, difference, on 1 January')
    for year, ours in delta_t:
        if year % 10 == 0 or year in (2026, 2031, 2035):
            theirs = ephem.delta_t(ephem.Date('%d/1/1' % year))
            print('  %d %8.2f %8.2f %+7.2f' % (year, ours, theirs, ours - theirs))
    print('(dates and minutes: the JST readings each program prints with its own Delta T)')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
