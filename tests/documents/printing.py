"""What the document checks share: running a command that must succeed, and
printing an HTML file to PDF with a headless Chromium that talks to nobody
and keeps nothing, then reading the PDF back with poppler's tools."""

import os
import re
import shutil
import subprocess
import sys

CHROMIUM_FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-pdf-header-footer",
]


def run(args, cwd=None, env=None):
    """The command's standard output; a failure ends the check with its status and stderr."""
    done = subprocess.run(args, cwd=cwd, env=env or dict(os.environ, LC_ALL="C.UTF-8"),
                          capture_output=True, timeout=300)
    if done.returncode != 0:
        sys.exit(f"{' '.join(args)}: status {done.returncode}\n"
                 f"{done.stderr.decode(errors='replace')[-2000:]}")
    return done.stdout.decode("utf-8", errors="replace")


def write_sites_file(work, text):
    os.makedirs(work, exist_ok=True)
    with open(os.path.join(work, "Tovalin.ini"), "w", encoding="utf-8") as f:
        f.write(text)


def print_to_pdf(chromium, html, pdf, work):
    """A fresh profile each time, in WORK, so no earlier run's state leaks in."""
    profile = os.path.join(work, "chromium-profile")
    shutil.rmtree(profile, ignore_errors=True)
    env = dict(os.environ, HOME=work, LC_ALL="C.UTF-8")
    run([chromium, *CHROMIUM_FLAGS, f"--user-data-dir={profile}", f"--print-to-pdf={pdf}",
         "file://" + os.path.abspath(html)], env=env)


def pages_of(pdf):
    return int(re.search(r"^Pages:\s+(\d+)", run(["pdfinfo", pdf]), re.M).group(1))


def page_text(pdf, page=None):
    """The layout text of one page (1-based), or of the whole file without PAGE."""
    only = ["-f", str(page), "-l", str(page)] if page else []
    return run(["pdftotext", *only, "-layout", pdf, "-"])


def keep_page_as_png(pdf, page, png_stem):
    run(["pdftoppm", "-f", str(page), "-l", str(page), "-r", "96", "-png", "-singlefile", pdf,
         png_stem])


def verdict(problems, ok_line):
    """Prints the problems and the verdict; the exit status for the check."""
    for p in problems:
        print(p)
    if problems:
        print(f"FAIL: {len(problems)} problems")
        return 1
    print(ok_line)
    return 0
