#!/usr/bin/python3
"""The alignments' formats read back by real parsers.

For a site whose name needs escaping, `tovalin-cli align --target 富士山
--year 2027`:
  JSON  the exact keys: summit {name, latitude, longitude, height, azimuth,
        distance_km, apparent_elevation}; each alignment {body, time, event,
        altitude, azimuth, offset_arcmin, offset_diameters}, and for the moon
        illuminated (0 to 1) and phase_name too; times ISO 8601 with +09:00;
        every offset within half a diameter
  CSV   the JSON's alignments as the rows marked aligned, the near misses
        beside them
  ICS   read by python3-icalendar: one event per JSON alignment, DTSTART at
        its time, the summit named in the calendar's name
With CHROMIUM given, the page printed to PDF by headless Chromium holds the
summit, every alignment's date and the credit 出典：国土地理院.

usage: check_align_formats.py TOVALIN_CLI WORK_DIR [CHROMIUM]
"""

import csv
import datetime
import io
import json
import os
import sys

import icalendar

from printing import page_text, print_to_pdf, run, verdict, write_sites_file

NAME = 'Ikebukuro, deck; "60F"'
SITES_FILE = "[%s]\nIDO=35.72911\nKEIDO=139.71947\nHYOUKOU=251\n" % NAME
SUMMIT_KEYS = {"name", "latitude", "longitude", "height", "azimuth", "distance_km",
               "apparent_elevation"}
ALIGNMENT_KEYS = {"body", "time", "event", "altitude", "azimuth", "offset_arcmin",
                  "offset_diameters"}

def check_json(doc, problems):
    if set(doc) != {"summit", "alignments"}:
        problems.append(f"top-level keys {sorted(doc)}")
    if set(doc["summit"]) != SUMMIT_KEYS:
        problems.append(f"summit keys {sorted(doc['summit'])}")
    if doc["summit"]["name"] != "富士山<剣ヶ峯>" or doc["summit"]["height"] != 3776:
        problems.append(f"summit {doc['summit']}")
    bodies = {"sun": 0, "moon": 0}
    for a in doc["alignments"]:
        keys = ALIGNMENT_KEYS | ({"illuminated", "phase_name"} if a["body"] == "moon" else set())
        if set(a) != keys:
            problems.append(f"{a['time']}: keys {sorted(a)}")
        bodies[a["body"]] += 1
        if a["event"] not in ("rise", "set", "pass"):
            problems.append(f"{a['time']}: event {a['event']}")
        if not a["time"].endswith("+09:00"):
            problems.append(f"{a['time']}: not in +09:00")
        if abs(a["offset_diameters"]) > 0.5:
            problems.append(f"{a['time']}: offset {a['offset_diameters']} diameters")
        if a["body"] == "moon" and not 0 <= a["illuminated"] <= 1:
            problems.append(f"{a['time']}: illuminated {a['illuminated']}")
    if bodies["sun"] < 2 or bodies["moon"] < 2:
        problems.append(f"alignments {bodies}")


def check_csv(text, doc, problems):
    rows = list(csv.DictReader(io.StringIO(text)))
    aligned = [r["time"] for r in rows if r["aligned"] == "yes"]
    if aligned != [a["time"] for a in doc["alignments"]]:
        problems.append(f"CSV aligned rows {aligned}")
    if len(rows) <= len(aligned):
        problems.append("CSV: no near misses")


def check_ics(text, doc, problems):
    calendar = icalendar.Calendar.from_ical(text)
    if "富士山<剣ヶ峯>" not in str(calendar.get("X-WR-CALNAME", "")):
        problems.append(f"calendar name {calendar.get('X-WR-CALNAME')}")
    starts = sorted(e.decoded("DTSTART") for e in calendar.walk() if e.name == "VEVENT")
    expected = sorted(datetime.datetime.fromisoformat(a["time"]).astimezone(datetime.timezone.utc)
                      for a in doc["alignments"])
    if starts != expected:
        problems.append(f"ICS starts {starts} against {expected}")


def check_page(chromium, work, doc, problems):
    html = os.path.join(work, "align.html")
    pdf = os.path.join(work, "align.pdf")
    print_to_pdf(chromium, html, pdf, work)
    text = page_text(pdf)
    for needle in ["富士山<剣ヶ峯>", "出典：国土地理院"] + [a["time"][:10] for a in doc["alignments"]]:
        if needle not in text:
            problems.append(f"page: no {needle}")


def main():
    cli, work = sys.argv[1:3]
    chromium = sys.argv[3] if len(sys.argv) > 3 else None
    write_sites_file(work, SITES_FILE)
    base = [cli, "align", "--target", "富士山", "--year", "2027"]
    problems = []
    doc = json.loads(run(base + ["--format", "json"], work))
    check_json(doc, problems)
    check_csv(run(base + ["--format", "csv"], work), doc, problems)
    check_ics(run(base + ["--format", "ics"], work), doc, problems)
    if chromium:
        run(base + ["--format", "html", "-o", "align.html"], work)
        check_page(chromium, work, doc, problems)
    return verdict(problems, f"ok: {len(doc['alignments'])} alignments in JSON, CSV, ICS"
                   + (" and the printed page" if chromium else ""))


if __name__ == "__main__":
    sys.exit(main())
