#!/usr/bin/python3
"""Reference eclipses from PyEphem's sun and moon (independent of ERFA).

The geometry is the program's, stated in eclipses/shadow.h, solar.h and
lunar.h, written again here on PyEphem's apparent geocentric places of date
(g_ra, g_dec, earth_distance) and its apparent sidereal time:

  solar greatest   the instant the line from the sun's centre through the
                   moon's passes nearest the Earth's centre; gamma that
                   distance in equatorial radii, signed north
  solar local      the topocentric discs (the site's WGS 84 vector taken
                   from the geocentric ones); C1/C4 at separation = sum of
                   the semidiameters (moon k = 0.2725076), C2/C3 at
                   |difference| with k = 0.272281; magnitude at the least
                   separation: the covered fraction of the sun's diameter,
                   or the ratio of the diameters (k = 0.272281) where the
                   eclipse is total or annular at the site
  apsis            the least and greatest geocentric distance of the moon
                   (PyEphem's earth_distance), searched from half-day samples
  lunar            the moon's distance from the antisolar direction seen
                   from the Earth's centre against Danjon's radii
                   1.01 pi -+ s + p; magnitudes at the least distance

Radii: Earth 6378.137 km, f = 1/298.257223563, sun 696000 km. Every
instant is a TT Julian date; PyEphem's own Delta T turns it into UT, for
the bodies and for the sidereal time. The global circumstances do not
depend on Delta T; the local ones do, through the Earth's rotation: where
PyEphem's Delta T differs from ours (by 8 s in 2030, 11 s in 2035) a site
stands a few kilometres elsewhere under the shadow (docs/accuracy.md).

usage: make_pyephem_eclipses.py   (writes pyephem_eclipses.csv beside itself)
"""

import math
import os

import ephem

HERE = os.path.dirname(os.path.abspath(__file__))
DUBLIN_JD = 2415020.0
AU_KM = 149597870.7
A = 6378.137
F = 1 / 298.257223563
K_OUTER = 0.2725076
K_INNER = 0.272281
SUN_R = 696000.0

# (TT date near the eclipse, sites as (name, latitude, longitude, metres)).
SOLAR = [
    ("2009-07-22", [("Tokyo", 35.6581, 139.7414, 0), ("Shanghai", 31.23, 121.47, 0)]),
    ("2012-05-21", [("Tokyo", 35.6581, 139.7414, 0), ("Kagoshima", 31.5966, 130.5571, 0)]),
    ("2017-08-21", [("Nashville", 36.1627, -86.7816, 170)]),
    ("2030-06-01", [("Sapporo", 43.0618, 141.3545, 0)]),
    ("2035-09-02", [("Toyama", 36.6953, 137.2113, 0), ("Tokyo", 35.6581, 139.7414, 0)]),
    ("1963-07-20", [("Abashiri", 44.0206, 144.2733, 0)]),
    ("2063-08-24", [("Sendai", 38.2682, 140.8694, 0)]),
    ("2024-04-08", [("Dallas", 32.7767, -96.797, 140)]),
    ("1936-06-19", [("Esashi", 44.9369, 142.5833, 0)]),
    ("2095-11-27", [("Tokyo", 35.6581, 139.7414, 0)]),
]
LUNAR = ["2022-11-08", "2015-04-04", "2021-05-26", "2018-07-27", "1910-11-17", "2042-09-29",
         "2060-11-08", "2099-09-29", "2000-01-21", "2053-03-04"]


def ut_of_tt(jd_tt):
    d = jd_tt - DUBLIN_JD
    for _ in range(3):
        d = jd_tt - DUBLIN_JD - ephem.delta_t(d) / 86400.0
    return d


def vec(body):
    r = body.earth_distance * AU_KM
    return [r * math.cos(body.g_dec) * math.cos(body.g_ra),
            r * math.cos(body.g_dec) * math.sin(body.g_ra), r * math.sin(body.g_dec)]


def bodies(jd_tt):
    d = ephem.Date(ut_of_tt(jd_tt))
    s, m = ephem.Sun(d), ephem.Moon(d)
    o = ephem.Observer()
    o.date, o.lon, o.lat, o.pressure = d, 0, 0, 0
    return vec(s), vec(m), float(o.sidereal_time())


def sub(a, b):
    return [a[i] - b[i] for i in range(3)]


def dot(a, b):
    return sum(a[i] * b[i] for i in range(3))


def norm(a):
    return math.sqrt(dot(a, a))


def angle(a, b):
    c = [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]
    return math.atan2(norm(c), dot(a, b))


def site_vec(lat, lon, h, gast):
    e2 = F * (2 - F)
    p = math.radians(lat)
    n = A / math.sqrt(1 - e2 * math.sin(p) ** 2)
    rho = (n + h / 1000) * math.cos(p)
    t = gast + math.radians(lon)
    return [rho * math.cos(t), rho * math.sin(t), (n * (1 - e2) + h / 1000) * math.sin(p)]


def least(f, a, b):
    r = (math.sqrt(5) - 1) / 2
    c, d = b - r * (b - a), a + r * (b - a)
    fc, fd = f(c), f(d)
    while b - a > 1e-7:
        if fc < fd:
            b, d, fd = d, c, fc
            c = b - r * (b - a)
            fc = f(c)
        else:
            a, c, fc = c, d, fd
            d = a + r * (b - a)
            fd = f(d)
    return (a + b) / 2


def zero(f, a, b):
    fa = f(a)
    if (fa < 0) == (f(b) < 0):
        return None
    while b - a > 1e-7:
        m = (a + b) / 2
        fm = f(m)
        if (fm < 0) == (fa < 0):
            a, fa = m, fm
        else:
            b = m
    return (a + b) / 2


def tt_of_date(text):
    return float(ephem.julian_date(ephem.Date(text.replace("-", "/"))))


def axis_distance(t):
    s, m, _ = bodies(t)
    d = sub(m, s)
    d = [x / norm(d) for x in d]
    foot = sub(m, [dot(m, d) * x for x in d])
    return norm(foot) / A, foot[2]


def solar_rows(day, sites):
    t0 = tt_of_date(day)
    t = least(lambda x: axis_distance(x)[0], t0 - 0.2, t0 + 1.2)
    g, north = axis_distance(t)
    rows = ["solar,%s,%.7f,%.5f" % (day, t, math.copysign(g, north))]
    for name, lat, lon, h in sites:
        def discs(x):
            s, m, gast = bodies(x)
            p = site_vec(lat, lon, h, gast)
            ts, tm = sub(s, p), sub(m, p)
            return (angle(ts, tm), math.asin(SUN_R / norm(ts)), math.asin(K_OUTER * A / norm(tm)),
                    math.asin(K_INNER * A / norm(tm)))
        tmax = least(lambda x: discs(x)[0], t - 0.3, t + 0.3)
        sep, ss, sm, smi = discs(tmax)
        outer = lambda x: (lambda v: v[0] - v[1] - v[2])(discs(x))
        inner = lambda x: (lambda v: v[0] - abs(v[3] - v[1]))(discs(x))
        c1, c4 = zero(outer, t - 0.3, tmax), zero(outer, tmax, t + 0.3)
        c2 = c3 = None
        if sep < abs(smi - ss):
            c2, c3 = zero(inner, c1, tmax), zero(inner, tmax, c4)
        fmt = lambda x: "" if x is None else "%.7f" % x
        rows.append("solar_local,%s,%s,%.4f,%.4f,%d,%s,%s,%s,%s,%s,%.5f" % (
            day, name, lat, lon, h, fmt(c1), fmt(c2), fmt(tmax), fmt(c3), fmt(c4),
            smi / ss if c2 is not None else (ss + sm - sep) / (2 * ss)))
    return rows


def shadow(x):
    s, m, _ = bodies(x)
    dm, ds = norm(m), norm(s)
    par = math.asin(A / dm)
    sun = math.asin(SUN_R / ds)
    spar = math.asin(A / ds)
    dist = angle(m, [-c for c in s])
    return dist, math.asin(K_OUTER * A / dm), 1.01 * par - sun + spar, 1.01 * par + sun + spar


def lunar_row(day):
    t0 = tt_of_date(day)
    t = least(lambda x: shadow(x)[0], t0 - 0.2, t0 + 1.2)
    dist, sm, u, p = shadow(t)
    edges = [lambda v: v[3] + v[1], lambda v: v[2] + v[1], lambda v: v[2] - v[1]]
    times = []
    for e in edges:
        f = lambda x: (lambda v: v[0] - e(v))(shadow(x))
        times.append((zero(f, t - 0.4, t), zero(f, t, t + 0.4)))
    fmt = lambda x: "" if x is None else "%.7f" % x
    order = [times[0][0], times[1][0], times[2][0], t, times[2][1], times[1][1], times[0][1]]
    return "lunar,%s,%s,%.5f,%.5f" % (day, ",".join(fmt(x) for x in order),
                                     (u + sm - dist) / (2 * sm), (p + sm - dist) / (2 * sm))


APSIS_YEARS = [1901, 2016, 2026, 2099]


def moon_km(jd_tt):
    return ephem.Moon(ephem.Date(ut_of_tt(jd_tt))).earth_distance * AU_KM


def apsis_rows(year):
    start = tt_of_date("%d-01-01" % year)
    end = tt_of_date("%d-01-01" % (year + 1))
    rows = []
    t = start
    while t < end:
        before, here, after = moon_km(t - 0.5), moon_km(t), moon_km(t + 0.5)
        for sign, kind in ((1, "perigee"), (-1, "apogee")):
            if sign * here <= sign * before and sign * here < sign * after:
                at = least(lambda x: sign * moon_km(x), t - 0.5, t + 0.5)
                if start <= at < end:
                    rows.append("apsis,%d,%s,%.7f,%.1f" % (year, kind, at, moon_km(at)))
        t += 0.5
    return rows


def main():
    lines = ["# made by make_pyephem_eclipses.py from PyEphem %s; TT Julian dates" % ephem.__version__,
             "# solar,date,greatest,gamma",
             "# solar_local,date,site,lat,lon,metres,C1,C2,max,C3,C4,magnitude",
             "# lunar,date,P1,U1,U2,greatest,U3,U4,P4,umbral,penumbral",
             "# apsis,year,perigee|apogee,instant,km (geocentric distance of the centres)"]
    for day, sites in SOLAR:
        lines += solar_rows(day, sites)
    for day in LUNAR:
        lines.append(lunar_row(day))
    for year in APSIS_YEARS:
        lines += apsis_rows(year)
    with open(os.path.join(HERE, "pyephem_eclipses.csv"), "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
