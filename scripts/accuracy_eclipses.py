#!/usr/bin/python3
"""The eclipses of 1900-2100 against PyEphem (see accuracy_eclipses.sh).

Reads the dump of tovalin_eclipses_dump, and with the geometry of
tests/data/make_pyephem_eclipses.py on PyEphem's sun and moon:
  - finds every eclipse PyEphem's places give around each mean syzygy
    (solar: the axis within 1 + l1 equatorial radii of the Earth's centre,
    the polar flattening neglected; lunar: penumbral magnitude > 0) and
    lists those only one side has, with their gamma or magnitude;
  - for the eclipses both have: greatest eclipse (TT), solar gamma, lunar
    magnitudes, P1 and P4.
usage: accuracy_eclipses.py DUMP
"""

import importlib.util
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location(
    "ref", os.path.join(HERE, "..", "tests", "data", "make_pyephem_eclipses.py"))
ref = importlib.util.module_from_spec(spec)
spec.loader.exec_module(ref)

SYNODIC = 29.530588861
FIRST, END = 2415079.5, 2488128.5  # 1900-03-01, 2100-03-01


def solar_at(t0):
    t = ref.least(lambda x: ref.axis_distance(x)[0], t0 - 0.8, t0 + 0.8)
    g, north = ref.axis_distance(t)
    s, m, _ = ref.bodies(t)
    d = ref.norm(ref.sub(m, s))
    f1 = math.asin((ref.SUN_R + ref.K_OUTER * ref.A) / d)
    beyond = -ref.dot(m, [(m[i] - s[i]) / d for i in range(3)])
    l1 = (ref.K_OUTER * ref.A / math.sin(f1) + beyond) * math.tan(f1) / ref.A
    return t, math.copysign(g, north), g < 1 + l1


def lunar_at(t0):
    t = ref.least(lambda x: ref.shadow(x)[0], t0 - 0.8, t0 + 0.8)
    dist, sm, u, p = ref.shadow(t)
    return t, (u + sm - dist) / (2 * sm), (p + sm - dist) / (2 * sm)


def main(dump):
    ours = {"solar": [], "lunar": []}
    for line in open(dump):
        f = line.split()
        ours[f[0]].append(f)
    k0 = math.ceil((FIRST - 2451550.09766) / SYNODIC) - 1
    theirs = {"solar": [], "lunar": []}
    k = k0
    while True:
        new = 2451550.09766 + k * SYNODIC
        if new > END + 1:
            break
        t, gamma, eclipse = solar_at(new)
        if eclipse and FIRST <= t < END:
            theirs["solar"].append((t, gamma))
        t, um, pm = lunar_at(new + SYNODIC / 2)
        if pm > 0 and FIRST <= t < END:
            theirs["lunar"].append((t, um, pm))
        k += 1
    for kind in ("solar", "lunar"):
        mine = [float(f[2]) for f in ours[kind]]
        their = [x[0] for x in theirs[kind]]
        only_ours = [f for f in ours[kind] if min(abs(float(f[2]) - x) for x in their) > 0.5]
        only_theirs = [x for x in theirs[kind] if min(abs(x[0] - y) for y in mine) > 0.5]
        print("%s: ours %d, PyEphem's %d; only ours %s; only PyEphem's %s" % (
            kind, len(mine), len(their), [" ".join(f[:4]) for f in only_ours],
            [tuple(round(v, 4) for v in x) for x in only_theirs]))
        worst_t = worst_g = worst_m = worst_c = 0.0
        for f in ours[kind]:
            match = min(theirs[kind], key=lambda x: abs(x[0] - float(f[2])))
            if abs(match[0] - float(f[2])) > 0.5:
                continue
            worst_t = max(worst_t, abs(match[0] - float(f[2])) * 86400)
            if kind == "solar":
                worst_g = max(worst_g, abs(match[1] - float(f[3])))
            else:
                worst_m = max(worst_m, abs(match[1] - float(f[4])), abs(match[2] - float(f[5])))
        print("  greatest eclipse: max %.1f s; gamma max %.5f; magnitudes max %.5f" % (
            worst_t, worst_g, worst_m))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
