#!/usr/bin/python3
"""The eclipses as calendar events, read by a real iCalendar parser
(python3-icalendar).

For a site whose name needs escaping (comma, semicolon, backslash), the
2026 calendar of `tovalin-cli eclipses --format ics` must hold one event per
eclipse of the JSON output: DTSTART and DTEND at the JSON's local start and
end where the site sees it (C1/C4, U1/U4 or P1/P4), else at the geocentric
U1/U4 of a lunar eclipse or at greatest eclipse alone for a solar one; the
description must read back with every local contact's instant, and the
site's name must read back unchanged. The almanac's calendar of the same
site and zone (--events eclipse,perigee,apogee) must give the same eclipse
events (same UID, same start) and each perigee and apogee at the instant of
its JSON.

usage: check_eclipse_ics.py TOVALIN_CLI WORK_DIR
"""

import datetime
import json
import os
import subprocess
import sys

import icalendar

# One backslash: python3-icalendar 4.0 reads two written in a row back as one,
# though RFC 5545 makes each escaped pair one backslash.
NAME = 'Minato, Tokyo; "obs\\1"'
SITES_FILE = "[%s]\nIDO=35.6581\nKEIDO=139.7414\n[SYSTEM]\nINDEX=0\n" % NAME


def run(cli, args, cwd):
    env = dict(os.environ, LC_ALL="C.UTF-8")
    done = subprocess.run([cli, *args], cwd=cwd, env=env, capture_output=True)
    if done.returncode != 0:
        sys.exit(f"tovalin-cli {' '.join(args)}: status {done.returncode}: "
                 f"{done.stderr.decode(errors='replace')}")
    return done.stdout.decode()


def instant(text):
    return datetime.datetime.fromisoformat(text).astimezone(datetime.timezone.utc)


def events(ics):
    calendar = icalendar.Calendar.from_ical(ics)
    return [c for c in calendar.walk() if c.name == "VEVENT"]


def expected_span(e):
    local = e.get("local", {})
    contacts = local.get("contacts", {})
    if local.get("visible"):
        if e["kind"] == "solar":
            return contacts["C1"], contacts["C4"]
        first, last = ("P1", "P4") if e["type"] == "penumbral" else ("U1", "U4")
        return contacts[first], contacts[last]
    if e["kind"] == "lunar":
        first, last = ("P1", "P4") if e["type"] == "penumbral" else ("U1", "U4")
        return e["contacts"][first], e["contacts"][last]
    return e["greatest"], None


def main(cli, work):
    os.makedirs(work, exist_ok=True)
    with open(os.path.join(work, "Tovalin.ini"), "w", encoding="utf-8") as f:
        f.write(SITES_FILE)
    span = ["--year", "2026", "--lang", "en"]
    data = json.loads(run(cli, ["eclipses", *span, "--format", "json"], work))
    ours = events(run(cli, ["eclipses", *span, "--format", "ics"], work))
    problems = []
    if len(ours) != len(data["eclipses"]):
        problems.append(f"{len(ours)} events for {len(data['eclipses'])} eclipses")
    for e, ev in zip(data["eclipses"], ours):
        start, end = expected_span(e)
        if ev.decoded("DTSTART") != instant(start):
            problems.append(f"{e['greatest']}: DTSTART {ev.decoded('DTSTART')} for {start}")
        got_end = ev.decoded("DTEND") if "DTEND" in ev else None
        if (got_end is None) != (end is None) or (end and got_end != instant(end)):
            problems.append(f"{e['greatest']}: DTEND {got_end} for {end}")
        description = str(ev["DESCRIPTION"])
        for when in e.get("local", {}).get("contacts", {}).values():
            if when not in description:
                problems.append(f"{e['greatest']}: {when} not in the description")
        if str(ev["LOCATION"]) != NAME:
            problems.append(f"LOCATION {str(ev['LOCATION'])!r} for {NAME!r}")
    almanac = ["almanac", *span, "--events", "eclipse,perigee,apogee"]
    days = json.loads(run(cli, [*almanac, "--format", "json"], work))["days"]
    theirs = events(run(cli, [*almanac, "--format", "ics"], work))
    by_uid = {str(ev["UID"]): ev for ev in theirs}
    for ev in ours:
        other = by_uid.get(str(ev["UID"]))
        if other is None or other.decoded("DTSTART") != ev.decoded("DTSTART"):
            problems.append(f"{ev['UID']}: not the same event in the almanac's calendar")
    apsides = {ev.decoded("DTSTART") for ev in theirs if str(ev["UID"]).startswith(("perigee", "apogee"))}
    wanted = {instant(d[k]).replace(microsecond=0) for d in days for k in ("perigee", "apogee") if d[k]}
    if apsides != wanted:
        problems.append(f"perigees and apogees {sorted(apsides)} for {sorted(wanted)}")
    for p in problems:
        print(p)
    print(f"{len(ours)} eclipses, {len(wanted)} perigees and apogees, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
