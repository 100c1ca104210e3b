#!/usr/bin/python3
"""The wall calendar as it leaves the program: `tovalin-cli calendar --year`
as a PDF and as HTML printed by headless Chromium. Each must be 12 A4 pages,
one a month; each page's text (pdftotext) holds its month's title, every
date of the month, its 六曜 and the site, and no character standing for
another (Kangxi radicals, compatibility ideographs); the program's own PDF
uses no type below 9 pt (word boxes of pdftotext -bbox) and embeds its
fonts as subsets (pdffonts). 1900 and 2100 keep the months the model holds.
The first month of each is kept as PNG in the artifacts folder.

usage: check_calendar_pages.py TOVALIN_CLI CHROMIUM WORK_DIR ARTIFACTS_DIR
"""

import calendar
import os
import re
import sys

from printing import (keep_page_as_png, page_text, pages_of, print_to_pdf, run, verdict,
                      write_sites_file)

YEAR = 2027
SITES_FILE = "[鎌倉市]\nIDO=35.3192\nKEIDO=139.5467\n[SYSTEM]\nINDEX=0\n"
ROKUYO = "大安赤口先勝友引先負仏滅"


def aliases(text):
    return sorted({f"U+{ord(c):04X}" for c in text
                   if 0x2E80 <= ord(c) < 0x2FE0 or 0xF900 <= ord(c) < 0xFB00})


def check_months(pdf, label, months):
    problems = []
    if pages_of(pdf) != len(months):
        return [f"{label}: {pages_of(pdf)} pages, expected {len(months)}"]
    for page, (year, month) in enumerate(months, start=1):
        text = page_text(pdf, page)
        flat = re.sub(r"\s", "", text)
        if f"{year}年{month}月" not in flat:
            problems.append(f"{label} page {page}: no {year}年{month}月")
        if "鎌倉市" not in flat:
            problems.append(f"{label} page {page}: no site")
        days = set(int(d) for d in re.findall(r"(?<![\d:/])(\d{1,2})(?![\d:/日])", text))
        missing = set(range(1, calendar.monthrange(year, month)[1] + 1)) - days
        if missing:
            problems.append(f"{label} page {page}: dates {sorted(missing)} missing")
        rokuyo = sum(flat.count(ROKUYO[i:i + 2]) for i in range(0, len(ROKUYO), 2))
        if rokuyo != calendar.monthrange(year, month)[1]:
            problems.append(f"{label} page {page}: {rokuyo} 六曜 for the month's days")
        bad = aliases(text)
        if bad:
            problems.append(f"{label} page {page}: characters standing for others {bad}")
    return problems


def check_own_pdf(pdf):
    problems = []
    bbox = run(["pdftotext", "-bbox", pdf, "-"])
    heights = [float(y1) - float(y0) for y0, y1 in
               re.findall(r'<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)"', bbox)]
    if not heights or min(heights) < 8.99:
        problems.append(f"smallest type {min(heights, default=0):.2f} pt, below 9")
    fonts = run(["pdffonts", pdf]).splitlines()[2:]
    for row in fonts:
        if not re.match(r"^[A-Z]{6}\+\S+ .* yes yes yes ", row):
            problems.append(f"font not an embedded subset with its text: {row}")
    info = run(["pdfinfo", pdf])
    if f"Title:           カレンダー {YEAR}年 — 鎌倉市" not in info or "Subject:         鎌倉市" not in info:
        problems.append("title or subject missing:\n" + info)
    return problems


def main():
    cli, chromium, work, artifacts = sys.argv[1:5]
    write_sites_file(work, SITES_FILE)
    os.makedirs(artifacts, exist_ok=True)
    env = dict(os.environ, LC_ALL="C.UTF-8", HOME=work)
    problems = []
    year = [(YEAR, m) for m in range(1, 13)]
    own = os.path.join(work, "calendar.pdf")
    run([cli, "calendar", "--year", str(YEAR), "-o", own], cwd=work, env=env)
    problems += check_months(own, "pdf", year) + check_own_pdf(own)
    for edge, months in ((1900, [(1900, m) for m in range(3, 13)]), (2100, [(2100, 1), (2100, 2)])):
        pdf = os.path.join(work, f"calendar-{edge}.pdf")
        run([cli, "calendar", "--year", str(edge), "--week-start", "monday", "-o", pdf], cwd=work,
            env=env)
        problems += check_months(pdf, f"pdf {edge}", months)

    html = os.path.join(work, "calendar.html")
    printed = os.path.join(work, "calendar-chromium.pdf")
    run([cli, "calendar", "--year", str(YEAR), "--format", "html", "-o", html], cwd=work, env=env)
    print_to_pdf(chromium, html, printed, work)
    problems += check_months(printed, "html", year)

    for pdf, name in ((own, "calendar-month"), (printed, "calendar-month-html")):
        keep_page_as_png(pdf, 1, os.path.join(artifacts, name))
    return verdict(problems, f"ok: 12 pages in PDF and in Chromium; screenshots in {artifacts}")


if __name__ == "__main__":
    sys.exit(main())
