#!/usr/bin/env python3
"""Makes the game's pictures in assets/sprites as PNG files, with Python's standard library
only (no imaging package): a small canvas that fills circles, rings, boxes and polygons with
4x4 supersampled edges.

    python3 tools/make_images.py [OUTPUT_DIR]

Each picture is one entry of PICTURES: a file stem (the sprite's name in scenes) and a
function that draws on a Canvas. Add a picture by writing its function and listing it; the
same input always makes the same bytes, so running this again changes nothing.
"""

import math
import os
import struct
import sys
import zlib

SIZE = 128  # every picture is square, SIZE x SIZE pixels
SAMPLES = 4  # per side of a pixel, for the edges


def rgba(hex_colour, alpha=255):
    h = hex_colour.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), alpha)


class Canvas:
    """RGBA pixels, (0, 0) at the top left. Shapes are painted over what is there."""

    def __init__(self, size=SIZE, background=(0, 0, 0, 0)):
        self.size = size
        self.px = [list(background) for _ in range(size * size)]
        # While set, shapes paint only where clip(x, y) holds too (a badge's round edge).
        self.clip = None

    def _blend(self, x, y, colour, cover):
        if cover <= 0:
            return
        p = self.px[y * self.size + x]
        a = colour[3] / 255.0 * cover
        out_a = a + p[3] / 255.0 * (1 - a)
        if out_a <= 0:
            return
        for i in range(3):
            p[i] = int(round((colour[i] * a + p[i] * p[3] / 255.0 * (1 - a)) / out_a))
        p[3] = int(round(out_a * 255))

    def shape(self, inside, box, colour):
        """Paints where inside(x, y) holds, within box = (x0, y0, x1, y1) in pixels."""
        if self.clip:
            shape_inside, clip = inside, self.clip
            inside = lambda x, y: shape_inside(x, y) and clip(x, y)  # noqa: E731
        x0, y0, x1, y1 = (max(0, int(math.floor(box[0]))), max(0, int(math.floor(box[1]))),
                          min(self.size, int(math.ceil(box[2]))), min(self.size, int(math.ceil(box[3]))))
        step = 1.0 / SAMPLES
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step):
                            hits += 1
                self._blend(x, y, colour, hits / (SAMPLES * SAMPLES))

    def circle(self, cx, cy, r, colour):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r,
                   (cx - r, cy - r, cx + r + 1, cy + r + 1), colour)

    def ring(self, cx, cy, r, width, colour):
        inner = r - width
        self.shape(lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r,
                   (cx - r, cy - r, cx + r + 1, cy + r + 1), colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        self.shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1,
                   (cx - rx, cy - ry, cx + rx + 1, cy + ry + 1), colour)

    def box(self, x0, y0, x1, y1, colour, radius=0):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            if radius <= 0:
                return True
            dx = max(x0 + radius - x, 0, x - (x1 - radius))
            dy = max(y0 + radius - y, 0, y - (y1 - radius))
            return dx * dx + dy * dy <= radius * radius
        self.shape(inside, (x0, y0, x1 + 1, y1 + 1), colour)

    def polygon(self, points, colour):
        def inside(x, y):
            # Even-odd rule.
            hit = False
            j = len(points) - 1
            for i in range(len(points)):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    hit = not hit
                j = i
            return hit
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.shape(inside, (min(xs), min(ys), max(xs) + 1, max(ys) + 1), colour)

    def png(self):
        rows = b"".join(b"\0" + bytes(c for p in self.px[y * self.size:(y + 1) * self.size] for c in p)
                        for y in range(self.size))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
                + chunk(b"IEND", b""))


# ---- driver avatars: a round badge with a head in a hard hat ------------------------------

def avatar(backdrop, skin, hat, shirt, hair=None, beard=False):
    def draw(c):
        c.circle(64, 64, 62, rgba(backdrop))
        c.clip = lambda x, y: (x - 64) ** 2 + (y - 64) ** 2 <= 62 * 62
        c.ellipse(64, 122, 44, 34, rgba(shirt))              # shoulders
        c.box(54, 78, 74, 96, rgba(skin))                    # neck
        c.ellipse(64, 66, 25, 29, rgba(skin))                # face
        if hair:
            c.ellipse(64, 50, 27, 14, rgba(hair))
        if beard:
            c.ellipse(64, 84, 20, 12, rgba(hair or "#5d4037"))
            c.ellipse(64, 76, 10, 5, rgba(skin))
        c.circle(55, 64, 3.2, rgba("#263238"))               # eyes
        c.circle(73, 64, 3.2, rgba("#263238"))
        c.box(56, 79, 72, 82, rgba("#8d4a3a"), radius=1.5)   # mouth
        c.ellipse(64, 42, 32, 20, rgba(hat))                 # hard hat: dome, ridge and brim
        c.box(60, 22, 68, 44, rgba("#ffffff", 70), radius=3)
        c.box(26, 42, 102, 50, rgba(hat), radius=4)
        c.clip = None
        c.ring(64, 64, 62, 4, rgba("#ffffff", 200))
    return draw


# ---- company logos: a plate with a sign of the trade ---------------------------------------

def inside_plate(x, y, x0=4, y0=4, x1=124, y1=124, radius=18):
    """The logos' rounded plate, as a clip: what is drawn on it stays on it."""
    if not (x0 <= x <= x1 and y0 <= y <= y1):
        return False
    dx = max(x0 + radius - x, 0, x - (x1 - radius))
    dy = max(y0 + radius - y, 0, y - (y1 - radius))
    return dx * dx + dy * dy <= radius * radius


def logo_gear(c):
    c.box(4, 4, 124, 124, rgba("#37474f"), radius=18)
    teeth = []
    for i in range(32):
        a = i * math.pi / 16
        r = 46 if i % 4 in (0, 1) else 36
        teeth.append((64 + r * math.cos(a + math.pi / 32), 64 + r * math.sin(a + math.pi / 32)))
    c.polygon(teeth, rgba("#f5a623"))
    c.circle(64, 64, 16, rgba("#37474f"))


def logo_crane(c):
    c.box(4, 4, 124, 124, rgba("#1565c0"), radius=18)
    c.box(30, 30, 40, 108, rgba("#ffd54f"))                 # mast
    c.box(22, 26, 106, 34, rgba("#ffd54f"))                 # jib
    c.polygon([(35, 14), (22, 28), (48, 28)], rgba("#ffd54f"))
    c.box(92, 34, 94, 70, rgba("#eceff1"))                  # cable and load
    c.box(84, 70, 102, 84, rgba("#ef6c00"), radius=2)
    c.box(16, 106, 112, 112, rgba("#eceff1"), radius=2)


def logo_road(c):
    c.box(4, 4, 124, 124, rgba("#2e7d32"), radius=18)
    c.polygon([(50, 16), (78, 16), (112, 116), (16, 116)], rgba("#424242"))
    for y0, y1 in ((22, 38), (50, 68), (82, 108)):
        half = 2 + (y0 + y1) / 2 * 0.05
        c.box(64 - half, y0, 64 + half, y1, rgba("#ffeb3b"))


def logo_house(c):
    c.box(4, 4, 124, 124, rgba("#6d4c41"), radius=18)
    c.polygon([(64, 18), (112, 60), (16, 60)], rgba("#ef5350"))
    c.box(28, 58, 100, 110, rgba("#ffe0b2"))
    c.box(56, 78, 72, 110, rgba("#6d4c41"))
    c.box(36, 68, 50, 82, rgba("#81d4fa"))
    c.box(78, 68, 92, 82, rgba("#81d4fa"))


def logo_field(c):
    c.box(4, 4, 124, 124, rgba("#f9a825"), radius=18)
    c.clip = inside_plate
    c.circle(92, 34, 16, rgba("#fff59d"))
    c.polygon([(8, 84), (64, 60), (120, 78), (120, 120), (8, 120)], rgba("#558b2f"))
    for i in range(5):
        x = 20 + i * 22
        c.polygon([(x, 120), (x + 8, 120), (x + 40, 74), (x + 36, 72)], rgba("#33691e"))
    c.clip = None


def logo_mountain(c):
    c.box(4, 4, 124, 124, rgba("#455a64"), radius=18)
    c.polygon([(10, 108), (50, 36), (74, 76), (88, 56), (118, 108)], rgba("#90a4ae"))
    c.polygon([(50, 36), (62, 58), (52, 52), (44, 60), (40, 54)], rgba("#eceff1"))
    c.box(10, 104, 118, 112, rgba("#f5a623"), radius=2)


PICTURES = [
    ("Avatar0", avatar("#26a69a", "#f1c27d", "#fbc02d", "#1565c0", hair="#4e342e")),
    ("Avatar1", avatar("#5c6bc0", "#c68642", "#ff7043", "#2e7d32", hair="#212121", beard=True)),
    ("Avatar2", avatar("#ef5350", "#ffdbac", "#ffffff", "#6d4c41", hair="#ffb74d")),
    ("Avatar3", avatar("#8d6e63", "#8d5524", "#fdd835", "#37474f", hair="#1b1b1b")),
    ("Avatar4", avatar("#42a5f5", "#e0ac69", "#43a047", "#ef6c00", hair="#795548", beard=True)),
    ("Avatar5", avatar("#ab47bc", "#ffe0bd", "#e53935", "#455a64", hair="#bdbdbd")),
    ("Logo0", logo_gear),
    ("Logo1", logo_crane),
    ("Logo2", logo_road),
    ("Logo3", logo_house),
    ("Logo4", logo_field),
    ("Logo5", logo_mountain),
]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "sprites")
    os.makedirs(out, exist_ok=True)
    for name, draw in PICTURES:
        canvas = Canvas()
        draw(canvas)
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(canvas.png())
    print("make_images: wrote {} pictures to {}".format(len(PICTURES), out))


if __name__ == "__main__":
    main()
