#!/usr/bin/python3
"""The almanac's accuracy, stated: tovalin-cli's JSON against PyEphem set to
the same definitions, over two years at six sites.

PyEphem (Debian python3-ephem) computes with full-precision theories and
topocentric positions; ours are the model's geocentric positions with the
parallax folded into each target altitude, so both mean the same event:

  sunrise, sunset    upper limb at -0:35:08 (our refraction), pressure 0
  moonrise, moonset  centre at -0:35:08, pressure 0
  dawn, dusk         centre at -7:21:40 (the window's twilight), pressure 0
  twilights          centre at -6, -12, -18 degrees, pressure 0
  transits           the centre on the meridian (upper culmination)
  phases             geocentric elongation 0, 90, 180, 270 degrees

Each day's first event of a kind is compared with PyEphem's first in the
same local day. A rising or setting is excluded, and counted, when it is
grazing: the sun's altitude there (PyEphem's) changes by less than 0.03
degrees a minute, an eighth of its fastest rate (at the equator), so that a
hundredth of a degree between two models moves the event by more than twenty
seconds. This
also covers the days near the polar circles on which one model finds a
grazing event and the other none. An event that one model finds within the
tolerance of midnight and the other on the neighbouring day is excluded too.
A row fails when we find fewer events than PyEphem beyond those excluded.

The phases are compared both ways: each of ours with PyEphem's next after a
day before it, and each of PyEphem's within the run with one of ours.

usage: accuracy_pyephem.py TOVALIN_CLI
Prints a table of maximum and RMS differences; exits 1 when a difference
exceeds its limit or an event is found by one side only without cause.
"""

import datetime
import json
import math
import subprocess
import sys
import zoneinfo

import ephem

FIRST = datetime.date(2025, 1, 1)
DAYS = 730

SITES = (
    ("Tokyo", 35.6895, 139.6917, "Asia/Tokyo"),
    ("Sapporo", 43.0621, 141.3544, "Asia/Tokyo"),
    ("Naha", 26.2124, 127.6809, "Asia/Tokyo"),
    ("London", 51.4779, -0.0015, "Europe/London"),
    ("Tromsø", 69.6492, 18.9553, "Europe/Oslo"),
)

# name: (PyEphem body, horizon, use_center, rising, limit in seconds)
# The moon's model series are shorter than the sun's (its longitude within
# 0.025 degrees of a full theory): up to about 6 s at its usual climb of a
# quarter degree a minute, more where it climbs slowly (grazing ones are
# excluded as for the sun).
MOON_LIMIT = 20
HORIZON = "-0:35:08.0016"  # 0.585556 degrees
TWILIGHT = "-7.361"  # degrees, the window's dawn and dusk
EVENTS = {
    "sunrise": ("sun", HORIZON, False, True, 10),
    "sunset": ("sun", HORIZON, False, False, 10),
    "dawn": ("sun", TWILIGHT, True, True, 60),
    "dusk": ("sun", TWILIGHT, True, False, 60),
    "moonrise": ("moon", HORIZON, True, True, MOON_LIMIT),
    "moonset": ("moon", HORIZON, True, False, MOON_LIMIT),
    "civil_dawn": ("sun", "-6", True, True, 60),
    "civil_dusk": ("sun", "-6", True, False, 60),
    "nautical_dawn": ("sun", "-12", True, True, 60),
    "nautical_dusk": ("sun", "-12", True, False, 60),
    "astronomical_dawn": ("sun", "-18", True, True, 60),
    "astronomical_dusk": ("sun", "-18", True, False, 60),
    "solar_transit": ("sun", None, True, None, 30),
    "moon_transit": ("moon", None, True, None, 30),
}
# The precise phases lie within 20 s of PyEphem's in TT (docs/calendar.md);
# the two ΔT models differ by about 5 s in 2025-2026.
PHASE_LIMIT = 30
PHASES = {
    "new_moon": ephem.next_new_moon,
    "first_quarter": ephem.next_first_quarter_moon,
    "full_moon": ephem.next_full_moon,
    "last_quarter": ephem.next_last_quarter_moon,
}
GRAZING_RATE = 0.03  # degrees a minute
EPHEM_EPOCH = datetime.datetime(1899, 12, 31, 12, tzinfo=datetime.timezone.utc)


def to_ephem(t):
    return ephem.Date((t - EPHEM_EPOCH).total_seconds() / 86400)


def from_ephem(d):
    return EPHEM_EPOCH + datetime.timedelta(days=float(d))


def ours(cli, site):
    name, lat, lon, zone = site
    events = ",".join(list(EVENTS) + ["phase"])
    command = [cli, "almanac", "--from", FIRST.isoformat(), "--days", str(DAYS),
               "--lat", str(lat), "--lon", str(lon), "--tz", zone,
               "--format", "json", "--events", events]
    result = subprocess.run(command, capture_output=True, text=True, check=True,
                            env={"LC_ALL": "C.UTF-8"})
    return json.loads(result.stdout)


def local_day(zone, date):
    """The day's first instant and the next day's, in UTC."""
    tz = zoneinfo.ZoneInfo(zone)
    start = datetime.datetime.combine(date, datetime.time(0), tz)
    end = datetime.datetime.combine(date + datetime.timedelta(days=1), datetime.time(0), tz)
    return start.astimezone(datetime.timezone.utc), end.astimezone(datetime.timezone.utc)


class reference:
    """PyEphem at one site, pressure 0."""

    def __init__(self, lat, lon):
        self.site = ephem.Observer()
        self.site.lat, self.site.lon = str(lat), str(lon)
        self.site.elevation = 0
        self.site.pressure = 0
        self.bodies = {"sun": ephem.Sun(), "moon": ephem.Moon()}

    def first_after(self, kind, t):
        body_name, horizon, centre, rising, _ = EVENTS[kind]
        body = self.bodies[body_name]
        self.site.date = to_ephem(t)
        try:
            if horizon is None:
                found = self.site.next_transit(body)
            else:
                self.site.horizon = horizon
                search = self.site.next_rising if rising else self.site.next_setting
                found = search(body, use_center=centre)
        except ephem.CircumpolarError:
            return None
        return from_ephem(found)

    def rate(self, kind, t):
        """The body's altitude change at t, degrees a minute."""
        body = self.bodies[EVENTS[kind][0]]
        alts = []
        for dt in (-30, 30):
            self.site.date = to_ephem(t + datetime.timedelta(seconds=dt))
            body.compute(self.site)
            alts.append(math.degrees(body.alt))
        return abs(alts[1] - alts[0])


class tally:
    def __init__(self, limit):
        self.limit = limit
        self.diffs = []
        self.excluded = 0
        self.ours = 0  # events we found, excluded ones included
        self.theirs = 0  # events PyEphem found
        self.excused = 0  # excluded events that PyEphem alone found
        self.failures = []

    def count(self, mine, theirs):
        self.ours += mine is not None
        self.theirs += theirs is not None

    def row(self, label):
        n = len(self.diffs)
        worst = max((abs(d) for d in self.diffs), default=0.0)
        rms = math.sqrt(sum(d * d for d in self.diffs) / n) if n else 0.0
        short = self.ours < self.theirs - self.excused
        ok = not self.failures and not short and worst <= self.limit
        return "| %-18s | %6d | %7d | %8d | %7.1f s | %6.1f s | %5d s | %-4s |" % (
            label, self.ours, self.theirs, self.excluded, worst, rms, self.limit,
            "ok" if ok else "FAIL")


def parse_time(text):
    return datetime.datetime.fromisoformat(text).astimezone(datetime.timezone.utc)


# PyEphem 4.1.4's search for the moon's rising and setting can loop without
# end at Tromsø (from 2025-01-01 00:00, for one); its moon is compared
# nearer the equator only.
MOON_HORIZON_MAX_LATITUDE = 60


def compare_events(site, days, ref, tallies):
    name, lat, _, zone = site
    for kind, event in EVENTS.items():
        if event[0] == "moon" and event[1] is not None and abs(lat) > MOON_HORIZON_MAX_LATITUDE:
            continue
        t = tallies[kind]
        for day in days:
            date = datetime.date.fromisoformat(day["date"])
            start, end = local_day(zone, date)
            mine = parse_time(day[kind]) if day[kind] else None
            theirs = ref.first_after(kind, start)
            if theirs is not None and theirs >= end:
                theirs = None
            t.count(mine, theirs)
            judge(kind, name, date, mine, theirs, start, end, ref, t)


def judge(kind, site, date, mine, theirs, start, end, ref, t):
    present = theirs or mine
    if present is None:
        return
    excuse = 1 if mine is None else 0
    if EVENTS[kind][1] is not None and ref.rate(kind, present) < GRAZING_RATE:
        t.excluded += 1
        t.excused += excuse
        return
    # Near midnight one model may place the event on the neighbouring day,
    # and then compare the next one of its day with it.
    limit = datetime.timedelta(seconds=t.limit)
    near_midnight = [e for e in (mine, theirs)
                     if e is not None and (e - start < limit or end - e < limit)]
    if mine is not None and theirs is not None:
        diff = (mine - theirs).total_seconds()
        if abs(diff) > t.limit and near_midnight:
            t.excluded += 1
        else:
            t.diffs.append(diff)
        return
    if near_midnight:
        t.excluded += 1
        t.excused += excuse
        return
    side = "tovalin" if mine is not None else "PyEphem"
    t.failures.append("%s %s %s: only %s finds one at %s" % (site, date, kind, side, present))


def reference_phases(start, end):
    """PyEphem's principal phases in [start, end), in time order."""
    found = []
    for kind, following in PHASES.items():
        d = to_ephem(start) - ephem.minute
        while True:
            d = following(d + ephem.minute)  # from the phase itself it returns the phase
            t = from_ephem(d)
            if t >= end:
                break
            found.append((t, kind))
    return sorted(found)


def compare_phases(site, days, tallies):
    t = tallies.setdefault("phases", tally(PHASE_LIMIT))
    limit = datetime.timedelta(seconds=PHASE_LIMIT)
    mine = [(parse_time(day["phase_time"]), day["phase"]) for day in days if day["phase"]]
    for at, kind in mine:
        theirs = from_ephem(PHASES[kind](to_ephem(at - datetime.timedelta(days=1))))
        t.diffs.append((at - theirs).total_seconds())
    start, _ = local_day(site[3], datetime.date.fromisoformat(days[0]["date"]))
    _, end = local_day(site[3], datetime.date.fromisoformat(days[-1]["date"]))
    theirs = reference_phases(start, end)
    t.ours += len(mine)
    t.theirs += len(theirs)
    for at, kind in theirs:
        if not any(k == kind and abs(m - at) <= limit for m, k in mine):
            near_edge = at - start < limit or end - at < limit
            if near_edge:
                t.excluded += 1
                t.excused += 1
            else:
                t.failures.append("%s %s: only PyEphem finds one at %s" % (site[0], kind, at))


def main(argv):
    cli = argv[1]
    tallies = {kind: tally(e[4]) for kind, e in EVENTS.items()}
    for site in SITES:
        document = ours(cli, site)
        ref = reference(site[1], site[2])
        compare_events(site, document["days"], ref, tallies)
        if site[0] == "Tokyo":  # the phases are the same instants everywhere
            compare_phases(site, document["days"], tallies)
    print("tovalin-cli against PyEphem %s, %s to %s, %s" % (
        ephem.__version__, FIRST, FIRST + datetime.timedelta(days=DAYS - 1),
        ", ".join(s[0] for s in SITES)))
    print("(phases once, both ways; a row fails when a difference exceeds its limit, when one"
          " side alone finds an event without cause, or when we find fewer than PyEphem)")
    print("| %-18s | %6s | %6s | %8s | %9s | %8s | %7s | %-4s |" % (
        "quantity", "ours", "PyEphem", "excluded", "max |Δ|", "RMS", "limit", ""))
    print("|%s|%s|%s|%s|%s|%s|%s|%s|" % ("-" * 20, "-" * 8, "-" * 9, "-" * 10, "-" * 11,
                                         "-" * 10, "-" * 9, "-" * 6))
    failed = False
    for kind, t in tallies.items():
        line = t.row(kind)
        print(line)
        failed = failed or line.endswith("FAIL |")
        for f in t.failures[:5]:
            print("    " + f)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
