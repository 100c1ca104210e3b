#!/usr/bin/python3
"""Reference alignments of the sun and the moon on a summit, from PyEphem
(the bodies) and GeographicLib's Python port (the summit), independent of
ERFA, of the program's interpolation and of its search.

The definitions are the program's, stated in geodesy/*.h, written again here:

  summit     azimuth and distance: the WGS 84 geodesic (geographiclib);
             elevation: the straight line from the observer to the summit
             in the observer's east-north-up frame (WGS 84, heights taken
             above the ellipsoid), plus terrestrial refraction k d / 2R
             (k = 0.13, R = 6371.0088 km)
  body       PyEphem's topocentric apparent altitude and azimuth with its
             own refraction off (pressure 0; the observer's elevation in
             its parallax), then Saemundsson's refraction,
             1.02' / tan(h + 10.3 / (h + 5.11)) (h >= -1.5 degrees) times
             (P / 1010) (283 / T), P and T the International Standard
             Atmosphere at the observer's height
  crossing   the body's refracted altitude equal to the summit's elevation,
             found every 10 minutes and halved to 0.05 s; the offset is the
             azimuth difference times the cosine of the altitude (arcmin,
             positive to the right); rows within 2.5 of the body's apparent
             diameters (PyEphem's radius) are kept

Instants are UTC (PyEphem's own Delta T turns them into TT).

usage: make_pyephem_alignments.py   (writes pyephem_alignments.csv beside itself)
"""

import math
import os

import ephem
from geographiclib.geodesic import Geodesic

K = 0.13
R_KM = 6371.0088
FUJI = (35.36083333333333, 138.7275, 3776.0)
# name, latitude, longitude, height (m), year
CASES = [
    ("sunshine60", 35.72911, 139.71947, 251.0, 2027),
    ("takaosan", 35.62512, 139.24361, 599.0, 2027),
    ("jogashima", 35.13590, 139.61720, 30.0, 2027),
]


def ecef(lat, lon, h):
    a = 6378137.0
    f = 1 / 298.257223563
    e2 = f * (2 - f)
    p, l = math.radians(lat), math.radians(lon)
    n = a / math.sqrt(1 - e2 * math.sin(p) ** 2)
    return ((n + h) * math.cos(p) * math.cos(l), (n + h) * math.cos(p) * math.sin(l),
            (n * (1 - e2) + h) * math.sin(p))


def summit_view(lat, lon, h):
    g = Geodesic.WGS84.Inverse(lat, lon, FUJI[0], FUJI[1])
    o, s = ecef(lat, lon, h), ecef(*FUJI)
    d = [s[i] - o[i] for i in range(3)]
    p, l = math.radians(lat), math.radians(lon)
    east = -math.sin(l) * d[0] + math.cos(l) * d[1]
    north = (-math.sin(p) * math.cos(l) * d[0] - math.sin(p) * math.sin(l) * d[1]
             + math.cos(p) * d[2])
    up = math.cos(p) * math.cos(l) * d[0] + math.cos(p) * math.sin(l) * d[1] + math.sin(p) * d[2]
    elevation = math.degrees(math.atan2(up, math.hypot(east, north)))
    distance_km = g["s12"] / 1000
    elevation += math.degrees(K * distance_km / (2 * R_KM))
    return g["azi1"] % 360, distance_km, elevation


def refraction(alt, height):
    t = 288.15 - 0.0065 * height
    p = 1013.25 * (t / 288.15) ** 5.25588
    h = max(alt, -1.5)
    r = 1.02 / math.tan(math.radians(h + 10.3 / (h + 5.11)))
    return max(0.0, r * (p / 1010) * (283 / t)) / 60


def main():
    rows = []
    for name, lat, lon, height, year in CASES:
        azimuth, _, elevation = summit_view(lat, lon, height)
        observer = ephem.Observer()
        observer.lat, observer.lon = str(lat), str(lon)
        observer.elevation = height
        observer.pressure = 0
        for body_name, body in (("sun", ephem.Sun()), ("moon", ephem.Moon())):
            def place(t):
                observer.date = t
                body.compute(observer)
                alt = math.degrees(body.alt)
                return alt + refraction(alt, height), math.degrees(body.az), \
                    math.degrees(body.radius)

            def f(t):
                return place(t)[0] - elevation

            t = ephem.Date("%d/1/1" % year) - 9 / 24.0  # 00:00 JST
            end = ephem.Date("%d/1/1" % (year + 1)) - 9 / 24.0
            step = 10 / 1440.0
            prev = f(t)
            while t < end:
                t2 = t + step
                cur = f(t2)
                if (prev < 0) != (cur < 0):
                    a, b = t, t2
                    while (b - a) * 86400 > 0.05:
                        m = (a + b) / 2
                        if (f(m) < 0) == (prev < 0):
                            a = m
                        else:
                            b = m
                    tc = (a + b) / 2
                    alt, az, radius = place(tc)
                    off = ((az - azimuth + 180) % 360 - 180) * math.cos(math.radians(alt)) * 60
                    diam = off / (2 * radius * 60)
                    if abs(diam) <= 2.5:
                        utc = ephem.Date(tc).datetime()
                        rows.append("%s,%s,%s,%s,%.4f,%.4f,%.3f,%.4f" % (
                            name, body_name, utc.strftime("%Y-%m-%dT%H:%M:%S.%f")[:-5] + "Z",
                            "rise" if prev < 0 else "set", alt, az, off, diam))
                prev = cur
                t = t2
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "pyephem_alignments.csv"), "w") as out:
        out.write("# PyEphem %s, geographiclib; make_pyephem_alignments.py; summit 富士山<剣ヶ峯>"
                  " (GSI, 出典：国土地理院)\n" % ephem.__version__)
        out.write("case,body,utc,event,altitude,azimuth,offset_arcmin,offset_diameters\n")
        for r in rows:
            out.write(r + "\n")


if __name__ == "__main__":
    main()
