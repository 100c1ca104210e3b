#!/usr/bin/python3
"""Whole-process CPU time of tovalin-cli's commands and of the peers doing
the same work, in one run, alternating: each round runs every command once,
in turn, so that a machine whose speed drifts slows them all alike. The CPU
time of a run is its user plus system time as the kernel accounts it
(wait4's rusage, microseconds). The start-up rows are also divided by the
machine's floors, timed in the same rounds: a process that does nothing
(/bin/true), a C program and a C++ program (libstdc++ linked dynamically,
as ours) that print a line, compiled here from bench/whole_process/hello.*.
Prints a Markdown table of the medians.

usage: bench_whole_process.py RUNS NODE_PATH|--startup AFTER_CLI [BEFORE_CLI]
(--startup: the start-up rows and the floors alone, no peer installed)
(run through scripts/bench_whole_process.sh, which installs the npm peers)
"""

import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
PEERS = os.path.join(HERE, "..", "bench", "whole_process")
TOKYO = ["--lat", "35.6581", "--lon", "139.7414"]
PYTHON = "/usr/bin/python3"  # Debian's, where python3-ephem is installed


def cpu_seconds(argv, env, cwd):
    with open(os.devnull, "wb") as null:
        child = subprocess.Popen(argv, stdout=null, stderr=null, env=env, cwd=cwd)
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
    return usage.ru_utime + usage.ru_stime


def rows_of(node):
    """(what, our arguments, the peers' commands by name); FLOORS for the
    peers of a start-up row."""
    peer = lambda script, *args: ["node", os.path.join(PEERS, script), *args]
    almanac_peers = {
        "PyEphem": [PYTHON, os.path.join(PEERS, "pyephem_almanac.py"), "2027", "35.6581",
                    "139.7414"],
        "Astronomy Engine": peer("astronomy_almanac.js", "2027", "35.6581", "139.7414"),
        "suncalc": peer("suncalc_almanac.js", "2027", "35.6581", "139.7414"),
    }
    return [
        ("`--version`", ["--version"], FLOORS),
        ("`--help`", ["--help"], FLOORS),
        ("`panel` (Tokyo)", ["panel", *TOKYO, "--at", "2027-01-01 12:00:00"], FLOORS),
        ("`raw` (Tokyo)", ["raw", *TOKYO, "--at", "2027-01-01 12:00:00"], FLOORS),
        ("`sites list`", ["sites", "list"], FLOORS),
        ("`sites check`", ["sites", "check"], FLOORS),
        ("`sites find 鎌倉`", ["sites", "find", "鎌倉"], {}),
        ("`sites find kamakra` (a slip: every near miss weighed)", ["sites", "find", "kamakra"], {}),
        ("`almanac --days 1 --lat 35 --lon 139`",
         ["almanac", "--from", "2027-01-01", "--days", "1", "--lat", "35", "--lon", "139"], {}),
        ("`almanac --year 2027` (Tokyo, six events)", ["almanac", "--year", "2027", *TOKYO],
         almanac_peers),
        ("`eclipses` 1900–2100, Tokyo's local circumstances",
         ["eclipses", "--from", "1900-03-01", "--years", "200", *TOKYO],
         {"Astronomy Engine": peer("astronomy_eclipses.js", "35.6581", "139.7414")}),
        ("`koyomi --year 2027 --format json`", ["koyomi", "--year", "2027", "--format", "json"],
         {"Astronomy Engine": peer("astronomy_koyomi.js", "2027")}),
    ]


# The machine's floors, timed once a round and shown as the start-up rows'
# peers: names to (what, the command); the hello programs are built in
# main().
FLOORS = "floors"
FLOOR_ROWS = [
    ("true", "`/bin/true` (no work)"),
    ("C hello", "a C program printing a line (`cc -O2`)"),
    ("C++ hello", "a C++ program printing a line through iostream (`c++ -O2`, libstdc++ shared)"),
]


def build_floors(work):
    """The floors' commands by name, the hello programs compiled into work."""
    floors = {"true": ["/bin/true"]}
    for name, compiler, source in (("C hello", "cc", "hello.c"), ("C++ hello", "c++", "hello.cpp")):
        program = os.path.join(work, source.replace(".", "_"))
        subprocess.run([compiler, "-O2", os.path.join(PEERS, source), "-o", program], check=True)
        floors[name] = [program]
    return floors


def main(argv):
    runs, node_path, after = int(argv[1]), argv[2], os.path.abspath(argv[3])
    before = os.path.abspath(argv[4]) if len(argv) > 4 else None
    env = dict(os.environ, NODE_PATH=node_path, LC_ALL="C.UTF-8")
    work = tempfile.mkdtemp(prefix="tovalin-whole.")
    with open(os.path.join(work, "Tovalin.ini"), "w", encoding="utf-8") as f:
        f.write("[大阪]\nIDO=34.6937\nKEIDO=135.5023\n[東京]\nIDO=35.6895\nKEIDO=139.6917\n"
                "TZ=Asia/Tokyo\n[SYSTEM]\nINDEX=0\n")
    rows = rows_of(node_path)
    if node_path == "--startup":
        rows = [row for row in rows if row[2] is FLOORS]
    floors = build_floors(work)
    commands = []  # (row, name, argv); the floors' row is -1
    for i, (_, args, peers) in enumerate(rows):
        if before:
            commands.append((i, "before", [before, *args]))
        commands.append((i, "after", [after, *args]))
        if peers is not FLOORS:
            for name, peer in peers.items():
                commands.append((i, name, peer))
    for name, floor in floors.items():
        commands.append((-1, name, floor))
    for _, _, command in commands:  # a warm-up round, not counted (page cache, the places' cache)
        cpu_seconds(command, env, work)
    times = {(i, name): [] for i, name, _ in commands}
    for _ in range(runs):
        for i, name, command in commands:
            times[(i, name)].append(cpu_seconds(command, env, work))
    median = {k: statistics.median(v) for k, v in times.items()}

    ms = lambda s: "%.1f" % (s * 1000) if s < 0.1 else "%.0f" % (s * 1000)
    head = "| command, CPU ms (median of %d) |" % runs
    head += " before | after | after/before |" if before else " ours |"
    print(head + " peers (ours ÷ peer) |")
    print("|---|" + ("---:|---:|---:|" if before else "---:|") + "---|")
    for i, (what, _, peers) in enumerate(rows):
        ours = median[(i, "after")]
        line = "| %s |" % what
        if before:
            b = median[(i, "before")]
            line += " %s | %s | %.2f |" % (ms(b), ms(ours), ours / b)
        else:
            line += " %s |" % ms(ours)
        row = -1 if peers is FLOORS else i
        line += " %s |" % ", ".join("%s %s ms (%.2f×)" % (name, ms(median[(row, name)]),
                                                          ours / median[(row, name)])
                                    for name in (floors if peers is FLOORS else peers))
        print(line)
    for name, what in FLOOR_ROWS:
        line = "| %s |" % what
        if before:
            line += " | %s | |" % ms(median[(-1, name)])
        else:
            line += " %s |" % ms(median[(-1, name)])
        print(line + " |")


if __name__ == "__main__":
    main(sys.argv)
