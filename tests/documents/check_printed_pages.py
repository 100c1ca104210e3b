#!/usr/bin/python3
"""The printed almanac in a real browser: headless Chromium prints a year's
page to PDF; the PDF must hold 12 month pages and the chart's (13, counted by
pdfinfo), each month's page its first and last day and no day of another
month (pdftotext), and the chart's page its title. The first month and the
chart are kept as PNG in the artifacts folder (pdftoppm).

usage: check_printed_pages.py TOVALIN_CLI CHROMIUM WORK_DIR ARTIFACTS_DIR
"""

import calendar
import os
import re
import sys

from printing import keep_page_as_png, page_text, pages_of, print_to_pdf, run, verdict, write_sites_file

YEAR = 2026
SITES_FILE = "[東京]\nIDO=35.6895\nKEIDO=139.6917\n[SYSTEM]\nINDEX=0\n"
CHART_TITLE = "日の出・日の入と薄明、月相"


def check_months(pdf):
    problems = []
    for month in range(1, 13):
        text = page_text(pdf, month)
        last = calendar.monthrange(YEAR, month)[1]
        for day in (1, last):
            if f"{YEAR}-{month:02d}-{day:02d}" not in text:
                problems.append(f"page {month}: no {YEAR}-{month:02d}-{day:02d}")
        others = {d for d in re.findall(rf"{YEAR}-(\d\d)-\d\d", text) if int(d) != month}
        if others:
            problems.append(f"page {month}: days of months {sorted(others)} too")
    if CHART_TITLE not in page_text(pdf, 13):
        problems.append("page 13: no chart title")
    return problems


def main():
    cli, chromium, work, artifacts = sys.argv[1:5]
    write_sites_file(work, SITES_FILE)
    os.makedirs(artifacts, exist_ok=True)
    html = os.path.join(work, "almanac-year.html")
    pdf = os.path.join(work, "almanac-year.pdf")
    run([cli, "almanac", "--year", str(YEAR), "--site", "東京", "--format", "html", "-o", html],
        cwd=work, env=dict(os.environ, LC_ALL="C.UTF-8"))
    print_to_pdf(chromium, html, pdf, work)
    pages = pages_of(pdf)
    if pages != 13:
        print(f"FAIL: {pages} pages, expected 12 months and the chart")
        return 1
    problems = check_months(pdf)
    for page, name in ((1, "almanac-month"), (13, "almanac-year-chart")):
        keep_page_as_png(pdf, page, os.path.join(artifacts, name))
    return verdict(problems, f"ok: 13 pages; screenshots in {artifacts}")


if __name__ == "__main__":
    sys.exit(main())
