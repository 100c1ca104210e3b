#!/usr/bin/env python3
"""Runs every `$ tovalin-cli ...` example of the given Markdown files and
compares what it prints with the text that follows it, byte for byte.

An example is a code block (indented by four blanks, or fenced with ```)
whose first line starts with "$ "; the lines after it, up to the end of the
block, are the expected output. Each runs with LC_ALL=C.UTF-8 in a fresh
folder holding the sample sites file (assets/Tovalin.ini), with the build's
tovalin-cli first on PATH.

usage: check_readme_examples.py BUILD_DIR SOURCE_DIR FILE.md|FOLDER...
(a folder: every *.md in it, so that a page added to the manual is checked
without being listed)
"""

import os
import shutil
import subprocess
import sys
import tempfile

from check_links import markdown_files  # the same files, found the same way


def code_blocks(lines):
    """Yields the lines of each code block, indentation or fences removed."""
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith("```"):
            j = i + 1
            while j < len(lines) and not lines[j].startswith("```"):
                j += 1
            yield lines[i + 1:j]
            i = j + 1
        elif line.startswith("    ") and (i == 0 or lines[i - 1].strip() == ""):
            j = i
            while j < len(lines) and (lines[j].startswith("    ") or lines[j].strip() == ""):
                j += 1
            block = [l[4:] for l in lines[i:j]]
            while block and block[-1].strip() == "":
                block.pop()
            yield block
            i = j
        else:
            i += 1


def examples(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for block in code_blocks(lines):
        if block and block[0].startswith("$ tovalin-cli"):
            yield block[0][2:], "".join(l + "\n" for l in block[1:])


def main(argv):
    build_dir, source_dir, files = argv[0], argv[1], list(markdown_files(argv[2:]))
    env = dict(os.environ, LC_ALL="C.UTF-8", PATH=os.path.abspath(build_dir) + ":" + os.environ["PATH"])
    failures = 0
    count = 0
    for path in files:
        for command, expected in examples(path):
            count += 1
            with tempfile.TemporaryDirectory() as work:
                shutil.copy(os.path.join(source_dir, "assets", "Tovalin.ini"), work)
                run = subprocess.run(command, shell=True, cwd=work, env=env, capture_output=True)
            actual = run.stdout.decode("utf-8", "replace")
            if run.returncode != 0 or actual != expected:
                failures += 1
                print("FAIL %s: %s (status %d)" % (os.path.basename(path), command, run.returncode))
                print(run.stderr.decode("utf-8", "replace"), end="")
                exp, act = expected.split("\n"), actual.split("\n")
                for n in range(max(len(exp), len(act))):
                    e = exp[n] if n < len(exp) else "<missing>"
                    a = act[n] if n < len(act) else "<missing>"
                    if e != a:
                        print("  line %d\n    expected: %r\n    actual:   %r" % (n + 1, e, a))
    if count == 0:
        print("no examples found")
        return 1
    print("%d examples, %d failed" % (count, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
