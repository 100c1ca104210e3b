#!/usr/bin/env python3
"""Checks that every relative link of the given Markdown files resolves:
the file or folder it names exists, and its #anchor, if any, is a heading
of the Markdown file it points into (GitHub's anchors: lower case, spaces
as hyphens, punctuation dropped, -1, -2... for repeats). Links to other
sites (http:, https:, mailto:) are not followed.

usage: check_links.py FILE.md|FOLDER...   (a folder: every *.md in it)
"""

import os
import re
import sys

LINK = re.compile(r"!?\[(?:[^\[\]]|\[[^\[\]]*\])*\]\(([^()\s]+)(?:\s+\"[^\"]*\")?\)")
EXTERNAL = re.compile(r"^[a-z][a-z0-9+.-]*:", re.IGNORECASE)


def markdown_files(paths):
    for path in paths:
        if os.path.isdir(path):
            for name in sorted(os.listdir(path)):
                if name.endswith(".md"):
                    yield os.path.join(path, name)
        else:
            yield path


def prose_lines(text, blank_code_spans=True):
    """The lines outside code blocks, with inline code spans blanked unless
    asked to keep them."""
    in_fence = False
    previous_blank = True
    in_indented = False
    for line in text.split("\n"):
        if line.startswith("```"):
            in_fence = not in_fence
            previous_blank = False
            continue
        if in_fence:
            continue
        if line.startswith("    ") and (previous_blank or in_indented):
            in_indented = True
            continue
        in_indented = in_indented and line.strip() == ""
        previous_blank = line.strip() == ""
        yield re.sub(r"`[^`]*`", "``", line) if blank_code_spans else line


def anchor_of(heading):
    text = heading.strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    seen = {}
    found = set()
    for line in prose_lines(text, blank_code_spans=False):
        m = re.match(r"^#{1,6}\s+(.*?)\s*#*\s*$", line)
        if not m:
            continue
        heading = re.sub(r"`", "", m.group(1))
        base = anchor_of(heading)
        count = seen.get(base, 0)
        seen[base] = count + 1
        found.add(base if count == 0 else "%s-%d" % (base, count))
    return found


def broken_links(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    folder = os.path.dirname(os.path.abspath(path))
    for line in prose_lines(text):
        for target in LINK.findall(line):
            if EXTERNAL.match(target):
                continue
            name, _, anchor = target.partition("#")
            resolved = os.path.normpath(os.path.join(folder, name)) if name else os.path.abspath(path)
            if not os.path.exists(resolved):
                yield target, "no such file"
            elif anchor and resolved.endswith(".md") and anchor not in anchors(resolved):
                yield target, "no such heading"


def main(paths):
    files = list(markdown_files(paths))
    failures = 0
    for path in files:
        for target, why in broken_links(path):
            failures += 1
            print("FAIL %s: %s (%s)" % (path, target, why))
    print("%d files, %d broken links" % (len(files), failures))
    return 1 if failures or not files else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
