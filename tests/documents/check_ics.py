#!/usr/bin/python3
"""The almanac's calendars read by a real iCalendar parser (python3-icalendar).

Every event's instant (DTSTART) must be the instant the JSON output of the
same almanac gives for that day and kind, to the second, and every JSON
instant must have its event: at a site in Japan time, one in a zone with
daylight saving time (the repeated hour included), a polar one with missing
events, and every site of a sites file in one calendar (--all-sites). Japan's holidays
and solar terms are all-day events on the JSON's dates, each once whatever
the number of sites, a term's description giving the JSON's instant.

The parser also reads an unescaped comma or semicolon, so the raw file is
read too: in every SUMMARY, LOCATION and DESCRIPTION each comma, semicolon
and backslash of the text is escaped (a site's name holds a comma and a
semicolon), and the parsed LOCATIONs are the sites file's names exactly.

usage: check_ics.py TOVALIN_CLI WORK_DIR
"""

import datetime
import json
import os
import re
import subprocess
import sys

import icalendar

EVENTS = ("dawn,sunrise,sunset,dusk,moonrise,moonset,civil_dawn,civil_dusk,"
          "nautical_dawn,nautical_dusk,astronomical_dawn,astronomical_dusk,"
          "solar_transit,moon_transit,phase,holiday,solar_term")
CALENDAR_KEYS = {"seasonal_days", "lunisolar", "rokuyo", "stem_branch"}
PHASE_KEYS = {"new_moon", "first_quarter", "full_moon", "last_quarter"}
UID = re.compile(r"^([a-z_]+)-(\d{4})(\d{2})(\d{2})-([0-9a-f]{16})@tovalin$")
ALL_DAY_UID = re.compile(r"^(holiday|term-\d+)-(\d{4})(\d{2})(\d{2})@tovalin-koyomi$")
JST_INSTANT = re.compile(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\+09:00")

SITES = [
    ("東京", ["--lat", "35.6895", "--lon", "139.6917"]),
    ("London", ["--lat", "51.4779", "--lon", "-0.0015", "--tz", "Europe/London"]),
    ("Tromsø", ["--lat", "69.6492", "--lon", "18.9553", "--tz", "Europe/Oslo"]),
]

SITES_FILE = """[大阪]
IDO=34.6937
KEIDO=135.5023
[Reykjavík, Iceland; harbour]
IDO=64.1466
KEIDO=-21.9426
TZ=Atlantic/Reykjavik
[New York]
IDO=40.7128
KEIDO=-74.0060
TZ=America/New_York
[SYSTEM]
INDEX=0
"""


def run(cli, args, cwd):
    env = dict(os.environ, LC_ALL="C.UTF-8")
    done = subprocess.run([cli, "almanac", *args], cwd=cwd, env=env, capture_output=True)
    if done.returncode != 0:
        sys.exit(f"tovalin-cli almanac {' '.join(args)}: status {done.returncode}: "
                 f"{done.stderr.decode(errors='replace')}{done.stdout.decode(errors='replace')}")
    return done.stdout


def json_instants(document):
    """{(site, date, kind): aware datetime} of every non-null instant; the
    site is None for an almanac of one site."""
    instants = {}
    for day in document["days"]:
        site = day.get("site")
        for key, value in day.items():
            if value is None or key in CALENDAR_KEYS or key in ("date", "site", "phase_time"):
                continue
            if key == "holiday":  # the same all-day event for every site
                instants[(None, day["date"], key)] = datetime.date.fromisoformat(day["date"])
                continue
            if key == "solar_term":
                site, key, value = None, f"term-{value['longitude']}", value["time"]
            if key == "phase":
                key, value = value, day["phase_time"]
            instants[(site, day["date"], key)] = datetime.datetime.fromisoformat(value)
    return instants


def all_day_instant(event, uid, label, problems):
    """The key and value of an all-day event: its date for a holiday, the
    instant its description gives for a term."""
    kind, year, month, day = ALL_DAY_UID.match(uid).groups()
    date = f"{year}-{month}-{day}"
    if event.decoded("DTSTART") != datetime.date.fromisoformat(date):
        problems.append(f"{label}: {uid}: DTSTART {event.decoded('DTSTART')} is not {date}")
    if kind == "holiday":
        return (None, date, kind), datetime.date.fromisoformat(date)
    instant = JST_INSTANT.search(str(event.get("DESCRIPTION", "")))
    if not instant:
        problems.append(f"{label}: {uid}: no JST instant in the description")
        return (None, date, kind), None
    return (None, date, kind), datetime.datetime.fromisoformat(instant.group(0))


SITE_NAMES = {"大阪", "Reykjavík, Iceland; harbour", "New York"}
TEXT_PROPERTIES = (b"SUMMARY", b"LOCATION", b"DESCRIPTION")


def unescaped(value):
    """The first character of an iCalendar TEXT value that should have been
    escaped (RFC 5545 3.3.11), or None."""
    i = 0
    while i < len(value):
        c = value[i]
        if c == "\\":
            if i + 1 == len(value) or value[i + 1] not in "\\;,nN":
                return "a lone backslash"
            i += 2
            continue
        if c in ",;":
            return repr(c)
        i += 1
    return None


def check_escapes(raw, label):
    problems = []
    unfolded = raw.replace(b"\r\n ", b"").replace(b"\r\n\t", b"")
    for line in unfolded.split(b"\r\n"):
        name, _, value = line.partition(b":")
        if name.split(b";")[0] not in TEXT_PROPERTIES:
            continue
        bad = unescaped(value.decode("utf-8"))
        if bad:
            problems.append(f"{label}: {bad} not escaped in {line.decode('utf-8')[:80]}")
    return problems


def check_lines(raw, label):
    problems = []
    if not raw.endswith(b"\r\n"):
        problems.append(f"{label}: the last line does not end with CRLF")
    for n, line in enumerate(raw.split(b"\r\n")[:-1], 1):
        if len(line) > 75:
            problems.append(f"{label}: line {n} has {len(line)} octets")
        if b"\n" in line or b"\r" in line:
            problems.append(f"{label}: line {n} holds a bare line break")
        try:
            line.decode("utf-8")
        except UnicodeDecodeError:
            problems.append(f"{label}: line {n} splits a UTF-8 character")
    return problems


def calendar_instants(raw, label, several_sites):
    """{(site, date, kind): aware datetime} of every VEVENT, and the problems;
    the site (its LOCATION) is None unless the calendar holds several."""
    problems, instants, uids, sites_by_hash = [], {}, set(), {}
    calendar = icalendar.Calendar.from_ical(raw)
    for component in ("VERSION", "PRODID"):
        if component not in calendar:
            problems.append(f"{label}: no {component}")
    for event in calendar.walk("VEVENT"):
        uid = str(event["UID"])
        if ALL_DAY_UID.match(uid) and uid not in uids:
            uids.add(uid)
            key, value = all_day_instant(event, uid, label, problems)
            instants[key] = value
            continue
        match = UID.match(uid)
        if not match or uid in uids:
            problems.append(f"{label}: bad or repeated UID {uid}")
            continue
        uids.add(uid)
        kind, year, month, day, digest = match.groups()
        start = event.decoded("DTSTART")
        if start.utcoffset() != datetime.timedelta(0) or event.decoded("DTSTAMP") != start:
            problems.append(f"{label}: {uid}: DTSTART not UTC or DTSTAMP not DTSTART")
        site = str(event["LOCATION"])
        if sites_by_hash.setdefault(digest, site) != site:
            problems.append(f"{label}: {uid}: one UID digest for two sites")
        if not str(event["SUMMARY"]).endswith(" — " + site):
            problems.append(f"{label}: {uid}: summary {event['SUMMARY']!r} does not name {site}")
        instants[(site if several_sites else None, f"{year}-{month}-{day}", kind)] = start
    return instants, problems


def compare(expected, found, label):
    problems = []
    for key in sorted(expected.keys() - found.keys(), key=str):
        problems.append(f"{label}: no event for {key}")
    for key in sorted(found.keys() - expected.keys(), key=str):
        problems.append(f"{label}: an event the JSON does not hold: {key}")
    for key in sorted(expected.keys() & found.keys(), key=str):
        if expected[key] != found[key]:
            problems.append(f"{label}: {key}: calendar {found[key].isoformat()}, "
                            f"JSON {expected[key].isoformat()}")
    return problems


def check_case(cli, work, label, args):
    ics_path = os.path.join(work, "almanac.ics")
    run(cli, [*args, "--format", "ics", "-o", ics_path], work)
    with open(ics_path, "rb") as f:
        raw = f.read()
    expected = json_instants(json.loads(run(cli, [*args, "--format", "json"], work)))
    problems = check_lines(raw, label) + check_escapes(raw, label)
    found, more = calendar_instants(raw, label, "--all-sites" in args)
    problems += more + compare(expected, found, label)
    if "--all-sites" in args:
        locations = {str(e["LOCATION"]) for e in icalendar.Calendar.from_ical(raw).walk("VEVENT")
                     if "LOCATION" in e}
        if locations != SITE_NAMES:
            problems.append(f"{label}: LOCATIONs {sorted(locations)} are not the site names")
        if b"LOCATION:Reykjav\xc3\xadk\\, Iceland\\; harbour\r\n" not in raw:
            problems.append(f"{label}: no LOCATION line with the name's comma and semicolon escaped")
    if label == "London's clocks go back":
        moonrise = found.get((None, "2024-10-27", "moonrise"))
        if moonrise != datetime.datetime(2024, 10, 27, 1, 4, 42, tzinfo=datetime.timezone.utc):
            problems.append(f"{label}: the moonrise in the repeated hour is at {moonrise}")
    return len(found), problems


def main():
    cli, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    with open(os.path.join(work, "Tovalin.ini"), "w", encoding="utf-8") as f:
        f.write(SITES_FILE)
    cases = [(name, ["--year", "2026", "--events", EVENTS, *site]) for name, site in SITES]
    # The default calendar holds the principal phases only.
    cases.append(("東京 phases", ["--year", "2026", *SITES[0][1], "--events", "phase"]))
    cases.append(("London's clocks go forward", ["--from", "2026-03-28", "--days", "3",
                                                 "--events", EVENTS, *SITES[1][1]]))
    # The moon rises at 01:04:42 GMT on 2024-10-27, the second pass of the
    # repeated hour (01:04:42 BST came an hour before).
    cases.append(("London's clocks go back", ["--from", "2024-10-26", "--days", "3", "--events",
                                              EVENTS, *SITES[1][1]]))
    cases.append(("every site", ["--month", "2026-10", "--all-sites", "--events", EVENTS]))
    problems, events = [], 0
    for label, args in cases:
        count, found = check_case(cli, work, label, args)
        print(f"{label}: {count} events")
        events += count
        problems += found
    for p in problems[:40]:
        print(p)
    if problems:
        print(f"FAIL: {len(problems)} problems")
        return 1
    print(f"ok: {events} events, each at the JSON's instant to the second")
    return 0


if __name__ == "__main__":
    sys.exit(main())
