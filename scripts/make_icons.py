#!/usr/bin/env python3
# make_icons.py - draws Tovalin's icons.
#
# Writes, into assets/:
#   Tovalin_sun.ico    a sun: an orange-gold disc with eight rays
#   Tovalin_moon.ico   a moon: a pale yellow crescent
#   Tovalin.ico        the form icon: a crescent moon cradling a small sun
#   tovalin-16.png, tovalin-32.png, tovalin-48.png, tovalin-256.png
#                      the form icon's motif as RGBA PNGs for desktop icon themes
#
# Each .ico is a Windows icon file of 3638 bytes holding two 256-colour
# (8 bits per pixel) images, 32x32 first and then 16x16, each with a 1-bit
# transparency mask. The PNGs carry full 8-bit alpha.
#
# Usage, from the project root (regenerates assets/):
#   python3 scripts/make_icons.py
#   python3 scripts/make_icons.py --preview /tmp/icons   # also writes 8x
#                                  enlargements on light and dark backgrounds
#   python3 scripts/make_icons.py --out DIR   # writes into DIR instead of assets/
#
# Python 3 standard library only. The output is byte-for-byte deterministic:
# no timestamps, no randomness, a fixed palette built below, shapes drawn by
# supersampling signed-distance functions using only + - * / and sqrt.

import os
import struct
import sys
import zlib

# ---------------------------------------------------------------- geometry
# Coordinates are in icon units: (0, 0) is the top-left corner, (1, 1) the
# bottom-right one, y grows downwards. A signed distance is negative inside.

SQRT_HALF = 0.5 ** 0.5


def sd_circle(x, y, cx, cy, r):
    dx = x - cx
    dy = y - cy
    return (dx * dx + dy * dy) ** 0.5 - r


def sd_polygon(x, y, pts):
    """Signed distance to a simple polygon given as a list of (x, y)."""
    n = len(pts)
    dx = x - pts[0][0]
    dy = y - pts[0][1]
    d = dx * dx + dy * dy
    inside = False
    j = n - 1
    for i in range(n):
        xi, yi = pts[i]
        xj, yj = pts[j]
        ex = xj - xi
        ey = yj - yi
        wx = x - xi
        wy = y - yi
        t = (wx * ex + wy * ey) / (ex * ex + ey * ey)
        if t < 0.0:
            t = 0.0
        elif t > 1.0:
            t = 1.0
        bx = wx - ex * t
        by = wy - ey * t
        dd = bx * bx + by * by
        if dd < d:
            d = dd
        if (yi > y) != (yj > y):
            if x < xi + (y - yi) * ex / ey:
                inside = not inside
        j = i
    d = d ** 0.5
    return -d if inside else d


def unit_dirs(n):
    """Unit vectors for n = 8 or 16 evenly spaced directions, built from
    sqrt only (no trigonometry), starting straight up, going clockwise."""
    c45 = SQRT_HALF
    c225 = ((1.0 + c45) / 2.0) ** 0.5  # cos 22.5
    s225 = ((1.0 - c45) / 2.0) ** 0.5  # sin 22.5
    if n == 8:
        first = [(0.0, -1.0), (c45, -c45)]
    elif n == 16:
        first = [(0.0, -1.0), (s225, -c225), (c45, -c45), (c225, -s225)]
    else:
        raise ValueError(n)
    out = []
    for quarter in range(4):
        for (ux, uy) in first:
            for _ in range(quarter):
                ux, uy = -uy, ux  # rotate 90 degrees clockwise (y down)
            out.append((ux, uy))
    return out


def mix(a, b, t):
    if t < 0.0:
        t = 0.0
    elif t > 1.0:
        t = 1.0
    return tuple(a[k] + (b[k] - a[k]) * t for k in range(3))


# ----------------------------------------------------------------- colours

SUN_OUTLINE = (122, 52, 8)
SUN_CORE = (255, 238, 110)
SUN_RIM = (250, 172, 30)
RAY_INNER = (248, 150, 22)
RAY_OUTER = (236, 104, 18)
MOON_OUTLINE = (58, 56, 84)
MOON_LIGHT = (255, 250, 206)
MOON_SHADE = (232, 212, 128)


class Layer:
    """A shape with a fill colour function and a dark outline along its edge.
    sdf(x, y) -> signed distance; fill(x, y) -> (r, g, b)."""

    def __init__(self, sdf, fill, outline, outline_scale=1.0):
        self.sdf = sdf
        self.fill = fill
        self.outline = outline
        self.outline_scale = outline_scale


# ------------------------------------------------------------------ motifs

def sun_layers(cx, cy, r_disc, r_ray, n_rays, ray_half_width, ray_start,
               diagonal=0.86):
    dirs = unit_dirs(n_rays)
    rays = []
    for k, (ux, uy) in enumerate(dirs):
        length = r_ray if k % 2 == 0 else r_ray * diagonal
        px, py = -uy, ux
        bx = cx + ux * ray_start
        by = cy + uy * ray_start
        rays.append([
            (bx + px * ray_half_width, by + py * ray_half_width),
            (cx + ux * length, cy + uy * length),
            (bx - px * ray_half_width, by - py * ray_half_width),
        ])

    def ray_sdf(x, y):
        d = 1e9
        for tri in rays:
            v = sd_polygon(x, y, tri)
            if v < d:
                d = v
        return d

    def ray_fill(x, y):
        t = (sd_circle(x, y, cx, cy, 0.0) - r_disc) / (r_ray - r_disc)
        return mix(RAY_INNER, RAY_OUTER, t)

    def disc_sdf(x, y):
        return sd_circle(x, y, cx, cy, r_disc)

    def disc_fill(x, y):
        # Light from the upper left.
        hx = cx - r_disc * 0.35
        hy = cy - r_disc * 0.35
        t = sd_circle(x, y, hx, hy, 0.0) / (r_disc * 1.25)
        return mix(SUN_CORE, SUN_RIM, t * t * 1.3)

    # The rays are narrow: a slimmer outline leaves room for their colour.
    return [Layer(ray_sdf, ray_fill, SUN_OUTLINE, 0.7),
            Layer(disc_sdf, disc_fill, SUN_OUTLINE)]


def crescent_layer(cx, cy, r, ox, oy, r_cut):
    """A disc at (cx, cy) radius r minus a disc at (cx+ox, cy+oy) radius r_cut."""
    kx = cx + ox
    ky = cy + oy

    def sdf(x, y):
        a = sd_circle(x, y, cx, cy, r)
        b = -sd_circle(x, y, kx, ky, r_cut)
        return a if a > b else b

    def fill(x, y):
        # Brighter along the outer limb, a little darker towards the horns.
        t = -sd_circle(x, y, cx, cy, r) / (r * 1.2)
        return mix(MOON_LIGHT, MOON_SHADE, t)

    return Layer(sdf, fill, MOON_OUTLINE)


def sun_motif(size):
    if size <= 16:
        return sun_layers(0.5, 0.5, 0.28, 0.5, 8, 0.14, 0.2, 0.95)
    return sun_layers(0.5, 0.5, 0.27, 0.49, 8, 0.11, 0.2)


def moon_motif(size):
    if size <= 16:
        return [crescent_layer(0.47, 0.5, 0.44, 0.25, -0.15, 0.36)]
    return [crescent_layer(0.47, 0.5, 0.44, 0.24, -0.14, 0.37)]


def form_motif(size):
    # A crescent in the lower left whose hollow cradles a sun at upper right.
    if size <= 16:
        sun = sun_layers(0.64, 0.36, 0.245, 0.36, 8, 0.13, 0.14, 0.85)
        moon = crescent_layer(0.43, 0.57, 0.41, 0.27, -0.24, 0.32)
    else:
        sun = sun_layers(0.655, 0.345, 0.19, 0.335, 8, 0.095, 0.14, 0.97)
        moon = crescent_layer(0.44, 0.56, 0.42, 0.26, -0.23, 0.34)
    return sun + [moon]


MOTIFS = {
    "sun": sun_motif,
    "moon": moon_motif,
    "form": form_motif,
}

# --------------------------------------------------------------- rendering


def outline_width(size):
    """Outline width in icon units: one pixel at 16, a bit more when larger."""
    px = 1.0 if size <= 32 else size / 36.0
    return px / size


def render(motif, size):
    """Returns size*size RGBA tuples of floats (straight, not premultiplied)
    with r, g, b in 0..255 and a in 0..1, by supersampling the layers."""
    layers = MOTIFS[motif](size)
    w = outline_width(size)
    ss = 8 if size <= 48 else 3
    inv = 1.0 / (size * ss)
    n = ss * ss
    pixels = []
    for py in range(size):
        for px in range(size):
            ar = ag = ab = aa = 0.0
            for sy in range(ss):
                y = (py * ss + sy + 0.5) * inv
                for sx in range(ss):
                    x = (px * ss + sx + 0.5) * inv
                    # Topmost layer that covers this sample wins.
                    col = None
                    for layer in reversed(layers):
                        d = layer.sdf(x, y)
                        if d < 0.0:
                            if d < -w * layer.outline_scale:
                                col = layer.fill(x, y)
                            else:
                                col = layer.outline
                            break
                    if col is not None:
                        ar += col[0]
                        ag += col[1]
                        ab += col[2]
                        aa += 1.0
            if aa > 0.0:
                pixels.append((ar / aa, ag / aa, ab / aa, aa / n))
            else:
                pixels.append((0.0, 0.0, 0.0, 0.0))
    return pixels


# ----------------------------------------------------------------- palette

def build_palette():
    """A fixed 256-entry palette: a 6x6x6 colour cube (index 0 is black, used
    under transparent pixels) followed by 40 entries of ramps through the
    icons' own colours so that fills and anti-aliased edges map closely."""
    pal = []
    levels = (0, 51, 102, 153, 204, 255)
    for r in levels:
        for g in levels:
            for b in levels:
                pal.append((r, g, b))
    ramps = [
        (SUN_OUTLINE, RAY_OUTER, 5),
        (RAY_OUTER, RAY_INNER, 3),
        (RAY_INNER, SUN_RIM, 3),
        (SUN_RIM, SUN_CORE, 5),
        (MOON_OUTLINE, MOON_SHADE, 6),
        (MOON_SHADE, MOON_LIGHT, 5),
        (SUN_OUTLINE, MOON_OUTLINE, 3),
        (MOON_OUTLINE, SUN_RIM, 3),
        (SUN_OUTLINE, MOON_SHADE, 3),
        ((255, 255, 255), (255, 255, 255), 1),
    ]
    for a, b, steps in ramps:
        for i in range(steps):
            t = i / (steps - 1) if steps > 1 else 0.0
            c = tuple(int(round(a[k] + (b[k] - a[k]) * t)) for k in range(3))
            pal.append(c)
    for i in range(256 - len(pal)):
        v = 32 + 24 * i
        pal.append((v, v, v))
    assert len(pal) == 256, len(pal)
    return pal


PALETTE = build_palette()


def nearest(rgb, cache={}):
    key = rgb
    hit = cache.get(key)
    if hit is not None:
        return hit
    r, g, b = rgb
    best = 0
    best_d = None
    for i, (pr, pg, pb) in enumerate(PALETTE):
        dr = r - pr
        dg = g - pg
        db = b - pb
        # Weighted towards green, the channel the eye is most sensitive to.
        d = 3 * dr * dr + 4 * dg * dg + 2 * db * db
        if best_d is None or d < best_d:
            best_d = d
            best = i
    cache[key] = best
    return best


def to_bytes(c):
    v = int(c + 0.5)
    return 0 if v < 0 else (255 if v > 255 else v)


def indexed(pixels):
    """Maps rendered pixels to (palette indices, opaque flags)."""
    idx = []
    opaque = []
    for (r, g, b, a) in pixels:
        if a >= 0.5:
            idx.append(nearest((to_bytes(r), to_bytes(g), to_bytes(b))))
            opaque.append(True)
        else:
            idx.append(0)
            opaque.append(False)
    return idx, opaque


# --------------------------------------------------------------------- ICO

ICO_TOTAL = 3638


def ico_image(size, idx, opaque):
    header = struct.pack("<IiiHHIIiiII",
                         40, size, size * 2, 1, 8, 0, 0, 0, 0, 0, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    xor_stride = (size + 3) // 4 * 4
    and_stride = (size + 31) // 32 * 4
    xor = bytearray()
    mask = bytearray()
    for row in range(size - 1, -1, -1):  # bottom-up
        line = bytearray(idx[row * size:(row + 1) * size])
        line += b"\0" * (xor_stride - size)
        xor += line
        bits = bytearray(and_stride)
        for col in range(size):
            if not opaque[row * size + col]:
                bits[col // 8] |= 0x80 >> (col % 8)
        mask += bits
    assert len(header) == 40
    assert len(palette) == 1024
    assert len(xor) == xor_stride * size
    assert len(mask) == and_stride * size
    data = header + palette + bytes(xor) + bytes(mask)
    assert len(data) == 40 + 1024 + size * size + and_stride * size
    return data


def make_ico(images):
    """images: list of (size, idx, opaque), written in the given order."""
    count = len(images)
    out = bytearray(struct.pack("<HHH", 0, 1, count))
    offset = 6 + 16 * count
    blobs = []
    for size, idx, opaque in images:
        blob = ico_image(size, idx, opaque)
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 8,
                           len(blob), offset)
        offset += len(blob)
        blobs.append(blob)
    for blob in blobs:
        out += blob
    return bytes(out)


# --------------------------------------------------------------------- PNG

def png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def make_png(width, height, rgba_rows):
    """rgba_rows: list of bytes objects, 4*width bytes each."""
    raw = b"".join(b"\0" + row for row in rgba_rows)
    return (b"\x89PNG\r\n\x1a\n" +
            png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            png_chunk(b"IDAT", zlib.compress(raw, 9)) +
            png_chunk(b"IEND", b""))


def rgba_png(size, pixels):
    rows = []
    for y in range(size):
        row = bytearray()
        for (r, g, b, a) in pixels[y * size:(y + 1) * size]:
            if a <= 0.0:
                row += b"\0\0\0\0"
            else:
                row += bytes((to_bytes(r), to_bytes(g), to_bytes(b), to_bytes(a * 255.0)))
        rows.append(bytes(row))
    return make_png(size, size, rows)


# ----------------------------------------------------------------- preview

def preview_png(path, tiles, scale=8):
    """tiles: list of (size, rgba list of int tuples). Each tile is shown
    enlarged on a light and on a dark background, side by side."""
    backgrounds = [(236, 236, 236), (40, 44, 52)]
    pad = 8
    width = pad + sum((s * scale + pad) for s, _ in tiles) * len(backgrounds)
    height = pad * 2 + max(s for s, _ in tiles) * scale
    canvas = [[(128, 128, 128)] * width for _ in range(height)]
    x0 = pad
    for bg in backgrounds:
        for size, px in tiles:
            for y in range(size * scale):
                for x in range(size * scale):
                    r, g, b, a = px[(y // scale) * size + x // scale]
                    c = tuple((bg[k] * (255 - a) + (r, g, b)[k] * a) // 255 for k in range(3))
                    canvas[pad + y][x0 + x] = c
            x0 += size * scale + pad
    rows = [bytes(v for (r, g, b) in line for v in (r, g, b, 255)) for line in canvas]
    with open(path, "wb") as f:
        f.write(make_png(width, height, rows))


def ico_preview_pixels(size, idx, opaque):
    return [(PALETTE[i] + (255,)) if o else (0, 0, 0, 0) for i, o in zip(idx, opaque)]


# -------------------------------------------------------------------- main

def main(argv):
    preview_dir = None
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    assets = os.path.join(root, "assets")
    while argv:
        if len(argv) >= 2 and argv[0] == "--preview":
            preview_dir = argv[1]
            os.makedirs(preview_dir, exist_ok=True)
        elif len(argv) >= 2 and argv[0] == "--out":
            assets = argv[1]
        else:
            sys.exit("usage: python3 scripts/make_icons.py [--preview DIR] [--out DIR]")
        argv = argv[2:]
    os.makedirs(assets, exist_ok=True)

    icos = [("sun", "Tovalin_sun.ico"), ("moon", "Tovalin_moon.ico"),
            ("form", "Tovalin.ico")]
    for motif, name in icos:
        images = []
        for size in (32, 16):
            idx, opaque = indexed(render(motif, size))
            images.append((size, idx, opaque))
        data = make_ico(images)
        assert len(data) == ICO_TOTAL, (name, len(data))
        assert 6 + 2 * 16 + (40 + 1024 + 1024 + 128) + (40 + 1024 + 256 + 64) == ICO_TOTAL
        with open(os.path.join(assets, name), "wb") as f:
            f.write(data)
        print("wrote %s (%d bytes)" % (os.path.join(assets, name), len(data)))
        if preview_dir:
            tiles = [(s, ico_preview_pixels(s, i, o)) for s, i, o in images]
            preview_png(os.path.join(preview_dir, name + ".png"), tiles)

    png_tiles = []
    for size in (16, 32, 48, 256):
        pixels = render("form", size)
        data = rgba_png(size, pixels)
        name = "tovalin-%d.png" % size
        with open(os.path.join(assets, name), "wb") as f:
            f.write(data)
        print("wrote %s (%d bytes)" % (os.path.join(assets, name), len(data)))
        if preview_dir and size <= 48:
            px = [(to_bytes(r), to_bytes(g), to_bytes(b), to_bytes(a * 255.0))
                  for (r, g, b, a) in pixels]
            png_tiles.append((size, px))
    if preview_dir:
        preview_png(os.path.join(preview_dir, "tovalin-png.png"), png_tiles)


if __name__ == "__main__":
    main(sys.argv[1:])
