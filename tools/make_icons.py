#!/usr/bin/env python3
"""Makes the reward and gift pictures in assets/sprites (PNG, 128 x 128, RGBA) from simple
shapes, with nothing but the standard library. Each shape is drawn by a coverage function
sampled 4 x 4 times a pixel, so the edges are smooth; running this again makes the same files.

    python3 tools/make_icons.py [OUTPUT_DIR]
"""
import math
import os
import struct
import sys
import zlib

SIZE = 128
SAMPLES = 4


def png(path, pixels):
    """Writes rows of (r, g, b, a) tuples, 0..255, as an 8-bit RGBA PNG."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # no filter
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def render(layers):
    """layers: (inside(x, y) -> bool, colour(x, y) -> (r, g, b, a)) from bottom to top, in a
    square of -1..1 with y up."""
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = ((px + (sx + 0.5) / SAMPLES) / SIZE) * 2 - 1
                    y = 1 - ((py + (sy + 0.5) / SAMPLES) / SIZE) * 2
                    c = (0.0, 0.0, 0.0, 0.0)
                    for inside, colour in layers:
                        if inside(x, y):
                            r, g, b, a = colour(x, y)
                            a /= 255.0
                            # "over" compositing, premultiplied
                            c = (r * a + c[0] * (1 - a), g * a + c[1] * (1 - a),
                                 b * a + c[2] * (1 - a), a + c[3] * (1 - a))
                    for i in range(4):
                        acc[i] += c[i]
            n = SAMPLES * SAMPLES
            a = acc[3] / n
            if a <= 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(round(min(255, acc[i] / n / a))) for i in range(3)) +
                           (int(round(a * 255)),))
        rows.append(row)
    return rows


def flat(r, g, b, a=255):
    return lambda x, y: (r, g, b, a)


def circle(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def ring(cx, cy, outer, inner):
    return lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer


def box(x0, y0, x1, y1, corner=0.0):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        dx = max(x0 + corner - x, 0, x - (x1 - corner))
        dy = max(y0 + corner - y, 0, y - (y1 - corner))
        return dx * dx + dy * dy <= corner * corner
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def shaded(r, g, b, light=0.25):
    """A colour lit from the top left."""
    def colour(x, y):
        k = 1 + light * (y - x) / 2
        return (min(255, int(r * k)), min(255, int(g * k)), min(255, int(b * k)), 255)
    return colour


def coins():
    layers = []
    for dx, dy in ((0.28, -0.3), (-0.22, -0.12), (0.05, 0.18)):
        layers += [(circle(dx, dy, 0.5), flat(150, 95, 10)),
                   (circle(dx, dy + 0.04, 0.48), shaded(250, 190, 40)),
                   (ring(dx, dy + 0.04, 0.36, 0.3), flat(200, 140, 20))]
    return layers


def diamonds():
    top, girdle, tip = 0.55, 0.22, -0.8
    outline = [(-0.45, top), (0.45, top), (0.85, girdle), (0.0, tip), (-0.85, girdle)]
    return [(polygon(outline), flat(20, 90, 140)),
            (polygon([(-0.4, top - 0.05), (0.4, top - 0.05), (0.78, girdle), (-0.78, girdle)]),
             shaded(140, 230, 250)),
            (polygon([(-0.78, girdle - 0.02), (0.78, girdle - 0.02), (0.0, tip + 0.08)]),
             shaded(60, 180, 230)),
            (polygon([(-0.2, top - 0.05), (0.2, top - 0.05), (0.0, tip + 0.08)]),
             flat(200, 245, 255, 150))]


def fuel_can():
    return [(box(-0.55, -0.85, 0.6, 0.55, 0.12), flat(110, 20, 15)),
            (box(-0.5, -0.8, 0.55, 0.5, 0.1), shaded(220, 45, 35)),
            (box(-0.3, 0.5, 0.05, 0.78, 0.05), flat(60, 60, 60)),
            (box(0.2, 0.55, 0.55, 0.68), flat(60, 60, 60)),
            (polygon([(-0.35, 0.25), (0.35, -0.55), (0.42, -0.48), (-0.28, 0.32)]),
             flat(255, 210, 200, 200)),
            (polygon([(0.35, 0.25), (-0.35, -0.55), (-0.42, -0.48), (0.28, 0.32)]),
             flat(255, 210, 200, 200))]


def paint(r, g, b):
    return [(box(-0.6, -0.8, 0.6, 0.45, 0.1), flat(70, 70, 75)),
            (box(-0.55, -0.75, 0.55, 0.4, 0.08), shaded(190, 195, 200)),
            (box(-0.55, -0.35, 0.55, 0.15), shaded(r, g, b)),
            (ring(0, 0.45, 0.62, 0.54), lambda x, y: (60, 60, 60, 255) if y > 0.45 else (0, 0, 0, 0)),
            (polygon([(-0.25, 0.4), (0.25, 0.4), (0.1, 0.85), (-0.1, 0.85)]), shaded(r, g, b)),
            (circle(0.0, 0.85, 0.1), shaded(r, g, b))]


def card_back():
    def stripes(x, y):
        light = int((x + y) * 6) % 2 == 0
        return (70, 50, 140, 255) if light else (55, 38, 115, 255)
    return [(box(-0.72, -0.98, 0.72, 0.98, 0.14), flat(250, 210, 90)),
            (box(-0.64, -0.9, 0.64, 0.9, 0.1), stripes),
            (circle(0, 0, 0.36), flat(250, 210, 90)),
            (polygon([(0, 0.24), (0.07, 0.07), (0.24, 0.06), (0.1, -0.05), (0.15, -0.23),
                      (0, -0.12), (-0.15, -0.23), (-0.1, -0.05), (-0.24, 0.06), (-0.07, 0.07)]),
             flat(120, 70, 170))]


def gift():
    return [(box(-0.7, -0.85, 0.7, 0.25, 0.06), shaded(220, 50, 70)),
            (box(-0.8, 0.2, 0.8, 0.5, 0.06), shaded(240, 70, 90)),
            (box(-0.12, -0.85, 0.12, 0.5), flat(255, 215, 80)),
            (ring(-0.25, 0.68, 0.22, 0.1), flat(255, 215, 80)),
            (ring(0.25, 0.68, 0.22, 0.1), flat(255, 215, 80))]


ICONS = {
    "coins": coins,
    "diamonds": diamonds,
    "fuel-can": fuel_can,
    "paint-yellow": lambda: paint(250, 200, 30),
    "paint-red": lambda: paint(220, 40, 40),
    "paint-gold": lambda: paint(215, 170, 60),
    "card-back": card_back,
    "gift": gift,
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..",
                                                             "assets", "sprites")
    os.makedirs(out, exist_ok=True)
    for name, make in ICONS.items():
        png(os.path.join(out, name + ".png"), render(make()))
        print("made", os.path.join(out, name + ".png"))


if __name__ == "__main__":
    main()
