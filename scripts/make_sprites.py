#!/usr/bin/env python3
"""Generates the interface icons the screens use: flat shapes in one palette, written as PNG files under
assets/Sprites/ and listed in the common atlas assets/Atlas/uicommon.json (the sprite look-ups read it).

Frames and buttons are not pictures: a sprite name without a file draws as a rounded panel of the image's colour,
which scales to any size without stretching corners.

Run from anywhere: python3 scripts/make_sprites.py [NAME...] (names: redraw only those pictures)
"""
import json
import math
import os
import struct
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
SIZE = 128
SAMPLES = 3  # per axis, for smooth edges

# The palette: every icon draws from these.
GOLD, GOLD_DARK, GOLD_LIGHT = (255, 196, 42), (214, 138, 18), (255, 232, 140)
RED, RED_DARK = (236, 64, 74), (176, 32, 48)
BLUE, BLUE_DARK, SKY = (58, 111, 216), (34, 66, 150), (120, 200, 255)
GREEN, GREEN_DARK = (47, 191, 90), (24, 128, 56)
PURPLE = (150, 90, 220)
WHITE, GREY, INK = (255, 255, 255), (190, 196, 210), (40, 44, 60)
BROWN, BROWN_DARK = (178, 110, 56), (120, 70, 34)


def png(path, pixels, w, h):
    raw = b"".join(b"\x00" + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


# ---- shapes: functions of (x, y) in [-1, 1] (y up) answering inside or not ----

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def rect(x0, y0, x1, y1, radius=0.0):
    def f(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        dx = max(x0 + radius - x, 0, x - (x1 - radius))
        dy = max(y0 + radius - y, 0, y - (y1 - radius))
        return dx * dx + dy * dy <= radius * radius
    return f


def polygon(points):
    def f(x, y):
        inside = False
        n = len(points)
        for i in range(n):
            (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
            if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
                inside = not inside
        return inside
    return f


def line(xa, ya, xb, yb, width):
    def f(x, y):
        dx, dy = xb - xa, yb - ya
        t = max(0.0, min(1.0, ((x - xa) * dx + (y - ya) * dy) / (dx * dx + dy * dy)))
        px, py = xa + t * dx, ya + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2
    return f


def heart(scale=0.8, dy=0.0):
    def f(x, y):
        x, y = x / scale, (y - dy) / scale + 0.1
        return (x * x + y * y - 0.55) ** 3 - x * x * y ** 3 <= 0
    return f


def star(cx, cy, r_out, r_in, points=5, turn=0.0):
    pts = []
    for i in range(points * 2):
        a = math.pi / 2 + turn + i * math.pi / points
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def render(layers, w=SIZE, h=SIZE):
    """layers: [(shape, rgb)], painted in order; a picture of w x h pixels spans x in [-w/h, w/h], y in [-1, 1]."""
    px = bytearray(w * h * 4)
    step = 2.0 / h
    for j in range(h):
        for i in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sj in range(SAMPLES):
                for si in range(SAMPLES):
                    x = -w / h + (i + (si + 0.5) / SAMPLES) * step
                    y = 1 - (j + (sj + 0.5) / SAMPLES) * step
                    colour = None
                    for shape, rgb in layers:
                        if shape(x, y):
                            colour = rgb(x, y) if callable(rgb) else rgb
                    if colour:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            k = (j * w + i) * 4
            if acc[3]:
                px[k:k + 4] = bytes([int(acc[0] / acc[3]), int(acc[1] / acc[3]), int(acc[2] / acc[3]),
                                     int(255 * acc[3] / (SAMPLES * SAMPLES))])
    return px


def coin():
    return [(circle(0, 0, 0.9), GOLD_DARK), (circle(0, 0.04, 0.86), GOLD), (ring(0, 0.04, 0.58, 0.68), GOLD_DARK),
            (star(0, 0.04, 0.4, 0.17), GOLD_LIGHT)]


def heart_icon():
    return [(heart(0.86, -0.04), RED_DARK), (heart(0.8, 0.0), RED), (circle(-0.32, 0.38, 0.12), (255, 150, 150))]


def speaker(on):
    body = union(rect(-0.7, -0.25, -0.35, 0.25, 0.05), polygon([(-0.4, -0.25), (0.05, -0.62), (0.05, 0.62), (-0.4, 0.25)]))
    layers = [(body, WHITE)]
    if on:
        layers += [(minus(ring(0.05, 0, 0.3, 0.42), lambda x, y: x < 0.12), WHITE),
                   (minus(ring(0.05, 0, 0.58, 0.7), lambda x, y: x < 0.15), WHITE)]
    else:
        layers += [(line(0.25, -0.3, 0.75, 0.3, 0.16), RED), (line(0.25, 0.3, 0.75, -0.3, 0.16), RED)]
    return layers


def phone(on):
    layers = [(rect(-0.32, -0.62, 0.32, 0.62, 0.12), WHITE), (rect(-0.22, -0.42, 0.22, 0.46, 0.04), BLUE_DARK)]
    if on:
        for s in (-1, 1):
            layers += [(line(s * 0.5, -0.3, s * 0.5, 0.3, 0.1), WHITE), (line(s * 0.7, -0.2, s * 0.7, 0.2, 0.1), WHITE)]
    else:
        layers += [(line(-0.7, -0.7, 0.7, 0.7, 0.16), RED)]
    return layers


def music(on):
    """A pair of beamed eighth notes; struck through in red when off."""
    layers = [(union(ellipse(-0.38, -0.5, 0.22, 0.16), ellipse(0.32, -0.38, 0.22, 0.16),
                     rect(-0.2, -0.5, -0.1, 0.5), rect(0.5, -0.38, 0.6, 0.62),
                     polygon([(-0.2, 0.36), (0.6, 0.5), (0.6, 0.7), (-0.2, 0.56)])), WHITE)]
    if not on:
        layers += [(line(-0.7, -0.7, 0.7, 0.7, 0.16), RED)]
    return layers


def question():
    """The help sign: a white question mark on a round blue badge."""
    hook = minus(ring(0, 0.22, 0.2, 0.36), lambda x, y: x < -0.05 and y < 0.22)
    return [(circle(0, 0, 0.9), BLUE_DARK), (circle(0, 0.03, 0.86), BLUE), (hook, WHITE),
            (rect(-0.08, -0.28, 0.08, -0.02), WHITE), (circle(0, -0.5, 0.1), WHITE)]


def envelope():
    """A closed letter: a white envelope with its flap folded down."""
    return [(rect(-0.78, -0.52, 0.78, 0.52, 0.08), WHITE), (line(-0.74, 0.48, 0, -0.08, 0.1), GREY),
            (line(0.74, 0.48, 0, -0.08, 0.1), GREY)]


def gear():
    teeth = [rect(-0.14, 0.55, 0.14, 0.9, 0.04)]
    shapes = []
    for k in range(8):
        a = k * math.pi / 4
        c, s = math.cos(a), math.sin(a)
        shapes.append((lambda c, s: lambda x, y: teeth[0](c * x + s * y, -s * x + c * y))(c, s))
    body = union(circle(0, 0, 0.64), *shapes)
    return [(minus(body, circle(0, 0, 0.26)), WHITE)]


def close():
    return [(circle(0, 0, 0.9), RED_DARK), (circle(0, 0.04, 0.84), RED),
            (line(-0.38, -0.34, 0.38, 0.42, 0.22), WHITE), (line(-0.38, 0.42, 0.38, -0.34, 0.22), WHITE)]


def chest():
    return [(rect(-0.82, -0.7, 0.82, 0.1, 0.08), BROWN_DARK), (rect(-0.74, -0.62, 0.74, 0.04, 0.05), BROWN),
            (rect(-0.82, 0.1, 0.82, 0.6, 0.3), BROWN_DARK), (rect(-0.74, 0.16, 0.74, 0.52, 0.24), BROWN),
            (rect(-0.82, 0.02, 0.82, 0.18), GOLD_DARK), (rect(-0.16, -0.22, 0.16, 0.3, 0.05), GOLD),
            (circle(0, 0.04, 0.06), INK)]


def chest_open():
    """The chest thrown open: the lid tipped back, gold light and coins spilling over the rim."""
    lid = polygon([(-0.78, 0.12), (0.78, 0.12), (0.66, 0.86), (-0.66, 0.86)])
    lid_in = polygon([(-0.68, 0.18), (0.68, 0.18), (0.58, 0.78), (-0.58, 0.78)])
    coins = union(circle(-0.3, 0.16, 0.2), circle(0.05, 0.24, 0.22), circle(0.36, 0.14, 0.19))
    return [(lid, BROWN_DARK), (lid_in, (96, 56, 28)), (ellipse(0, 0.12, 0.8, 0.2), GOLD_LIGHT),
            (coins, GOLD), (ring(0.05, 0.24, 0.1, 0.14), GOLD_DARK), (ring(-0.3, 0.16, 0.09, 0.13), GOLD_DARK),
            (rect(-0.82, -0.7, 0.82, 0.1, 0.08), BROWN_DARK), (rect(-0.74, -0.62, 0.74, 0.04, 0.05), BROWN),
            (rect(-0.82, 0.02, 0.82, 0.16), GOLD_DARK), (rect(-0.16, -0.3, 0.16, 0.1, 0.05), GOLD),
            (circle(0, -0.12, 0.06), INK), (star(-0.6, 0.55, 0.14, 0.04, 4), WHITE), (star(0.62, 0.62, 0.1, 0.03, 4), WHITE)]


def lock():
    return [(minus(rect(-0.42, 0.0, 0.42, 0.82, 0.42), rect(-0.26, 0.0, 0.26, 0.66, 0.26)), GREY),
            (rect(-0.62, -0.8, 0.62, 0.12, 0.1), GOLD_DARK), (rect(-0.56, -0.74, 0.56, 0.06, 0.08), GOLD),
            (circle(0, -0.28, 0.12), INK), (rect(-0.05, -0.56, 0.05, -0.3), INK)]


def arrow_up():
    return [(circle(0, 0, 0.9), GREEN_DARK), (circle(0, 0.04, 0.84), GREEN),
            (polygon([(0, 0.66), (0.5, 0.08), (0.2, 0.08), (0.2, -0.56), (-0.2, -0.56), (-0.2, 0.08), (-0.5, 0.08)]), WHITE)]


def snowflake():
    layers = [(circle(0, 0, 0.9), BLUE_DARK), (circle(0, 0.04, 0.84), SKY)]
    for k in range(3):
        a = k * math.pi / 3
        layers.append((line(-0.62 * math.cos(a), -0.62 * math.sin(a), 0.62 * math.cos(a), 0.62 * math.sin(a), 0.12), WHITE))
    return layers


def compass():
    return [(circle(0, 0, 0.9), INK), (circle(0, 0, 0.8), WHITE), (polygon([(0, 0.66), (0.16, 0), (-0.16, 0)]), RED),
            (polygon([(0, -0.66), (0.16, 0), (-0.16, 0)]), GREY), (circle(0, 0, 0.08), INK)]


def magnet():
    u = minus(rect(-0.7, -0.5, 0.7, 0.7, 0.7), rect(-0.3, -0.1, 0.3, 0.9, 0.3))
    u = minus(u, rect(-1, 0.1, 1, 1)) if False else u
    return [(minus(u, rect(-0.3, -0.1, 0.3, 1.0)), RED), (rect(-0.7, 0.3, -0.3, 0.7), GREY), (rect(0.3, 0.3, 0.7, 0.7), GREY)]


def lightning():
    return [(circle(0, 0, 0.9), PURPLE),
            (polygon([(0.12, 0.78), (-0.42, -0.06), (-0.04, -0.06), (-0.16, -0.78), (0.42, 0.12), (0.04, 0.12)]), GOLD_LIGHT)]


def clock():
    return [(circle(0, 0, 0.9), BLUE_DARK), (circle(0, 0, 0.78), WHITE), (line(0, 0, 0, 0.54, 0.12), INK),
            (line(0, 0, 0.38, -0.2, 0.12), INK), (circle(0, 0, 0.08), RED)]


def shield():
    return [(polygon([(0, 0.86), (0.72, 0.56), (0.62, -0.2), (0, -0.86), (-0.62, -0.2), (-0.72, 0.56)]), BLUE_DARK),
            (polygon([(0, 0.7), (0.56, 0.46), (0.48, -0.14), (0, -0.68), (-0.48, -0.14), (-0.56, 0.46)]), BLUE),
            (star(0, 0.02, 0.32, 0.14), WHITE)]


def fan():
    layers = [(circle(0, 0, 0.9), SKY)]
    for k in range(3):
        a = k * 2 * math.pi / 3
        cx, cy = 0.4 * math.cos(a), 0.4 * math.sin(a)
        layers.append((circle(cx, cy, 0.3), WHITE))
    layers.append((circle(0, 0, 0.14), BLUE_DARK))
    return layers


def shuffle():
    return [(circle(0, 0, 0.9), PURPLE), (line(-0.56, -0.4, 0.36, 0.4, 0.16), WHITE), (line(-0.56, 0.4, 0.36, -0.4, 0.16), WHITE),
            (polygon([(0.62, 0.4), (0.3, 0.62), (0.3, 0.18)]), WHITE), (polygon([(0.62, -0.4), (0.3, -0.18), (0.3, -0.62)]), WHITE)]


def error():
    return [(circle(0, 0, 0.9), RED), (rect(-0.1, -0.1, 0.1, 0.56, 0.08), WHITE), (circle(0, -0.42, 0.11), WHITE)]


def star_icon():
    return [(star(0, -0.02, 0.92, 0.4), GOLD_DARK), (star(0, 0.02, 0.82, 0.34), GOLD), (star(-0.1, 0.14, 0.28, 0.12), GOLD_LIGHT)]


def ribbon():
    return [(polygon([(-1, -0.3), (-0.7, -0.3), (-0.7, 0.3), (-1, 0.3), (-0.86, 0)]), RED_DARK),
            (polygon([(1, -0.3), (0.7, -0.3), (0.7, 0.3), (1, 0.3), (0.86, 0)]), RED_DARK),
            (rect(-0.78, -0.22, 0.78, 0.42), RED)]


def team():
    return [(circle(-0.36, 0.28, 0.24), SKY), (rect(-0.72, -0.62, 0.0, 0.0, 0.3), SKY),
            (circle(0.3, 0.34, 0.28), WHITE), (rect(-0.12, -0.7, 0.72, 0.02, 0.34), WHITE)]


def hand(down=False):
    """A pointing hand (up, or down when `down`): an ink outline round a white hand, three fingers folded."""
    def parts(g):
        return [rect(-0.16 - g, -0.1, 0.12 + g, 0.9 + g, 0.14 + g), rect(-0.42 - g, -0.86 - g, 0.5 + g, 0.12 + g, 0.26),
                rect(-0.7 - g, -0.44 - g, -0.2, -0.04 + g, 0.18 + g),
                circle(0.22, 0.1, 0.13 + g), circle(0.42, 0.02, 0.12 + g)]
    flip = -1 if down else 1
    mirrored = lambda shape: (lambda x, y: shape(x, flip * y))
    return [(mirrored(union(*parts(0.08))), INK), (mirrored(union(*parts(0.0))), WHITE)]


def check():
    return [(circle(0, 0, 0.9), GREEN_DARK), (circle(0, 0.04, 0.84), GREEN),
            (union(line(-0.46, 0.02, -0.12, -0.36, 0.2), line(-0.12, -0.36, 0.5, 0.38, 0.2)), WHITE)]


def infinity():
    return [(circle(0, 0, 0.9), PURPLE), (union(ring(-0.3, 0, 0.16, 0.3), ring(0.3, 0, 0.16, 0.3)), WHITE)]


def basket(items):
    """The harvest basket holding `items` fruits (0 to 3): a woven body under a rim, the fruits above it."""
    fruits = [(-0.36, 0.3, 0.27, RED), (0.34, 0.3, 0.25, GOLD), (-0.01, 0.46, 0.26, GREEN)]
    layers = [(minus(ring(0, 0.06, 0.6, 0.72), rect(-1, -1, 1, 0.06)), BROWN_DARK)]
    for cx, cy, r, rgb in fruits[:items]:
        layers += [(circle(cx, cy, r), rgb), (circle(cx - r * 0.35, cy + r * 0.35, r * 0.2), WHITE)]
    layers += [(polygon([(-0.8, 0.06), (0.8, 0.06), (0.58, -0.82), (-0.58, -0.82)]), BROWN_DARK),
               (polygon([(-0.71, 0.0), (0.71, 0.0), (0.52, -0.74), (-0.52, -0.74)]), BROWN)]
    for y in (-0.26, -0.5):
        layers.append((line(-0.7, y, 0.7, y, 0.06), BROWN_DARK))
    for x in (-0.3, 0.0, 0.3):
        layers.append((line(x * 1.15, 0.0, x * 0.85, -0.74, 0.06), BROWN_DARK))
    layers += [(rect(-0.88, -0.02, 0.88, 0.16, 0.08), BROWN_DARK), (rect(-0.82, 0.02, 0.82, 0.12, 0.05), GOLD_DARK)]
    return layers


def light_rays():
    """A soft sunburst behind a rewarded item: twelve rays round a bright core."""
    rays = []
    for i in range(12):
        a = i * math.pi / 6
        w = math.pi / 22
        rays.append(polygon([(0, 0), (math.cos(a - w) * 1.0, math.sin(a - w) * 1.0),
                             (math.cos(a + w) * 1.0, math.sin(a + w) * 1.0)]))
    return [(union(*rays), GOLD_LIGHT), (circle(0, 0, 0.42), GOLD_LIGHT), (circle(0, 0, 0.3), WHITE)]


def burst():
    """A burst of sparkles: small four-pointed stars on a ring."""
    layers = []
    for i in range(8):
        a = i * math.pi / 4 + math.pi / 8
        r = 0.7 if i % 2 == 0 else 0.55
        layers.append((star(math.cos(a) * r, math.sin(a) * r, 0.2, 0.06, 4), GOLD if i % 2 == 0 else WHITE))
    layers.append((star(0, 0, 0.3, 0.09, 4), GOLD_LIGHT))
    return layers


def star_burst():
    """The light a star lands in: long gold rays, a bright core and sparkles flung round it."""
    rays = []
    for i in range(16):
        a = i * math.pi / 8
        w = math.pi / 30 if i % 2 else math.pi / 20
        r = 0.78 if i % 2 else 1.0
        rays.append(polygon([(0, 0), (math.cos(a - w) * r, math.sin(a - w) * r), (math.cos(a + w) * r, math.sin(a + w) * r)]))
    layers = [(union(*rays), GOLD_LIGHT), (circle(0, 0, 0.36), (255, 244, 190)), (circle(0, 0, 0.24), WHITE)]
    for i in range(6):
        a = i * math.pi / 3 + math.pi / 6
        layers.append((star(math.cos(a) * 0.6, math.sin(a) * 0.6, 0.14, 0.04, 4), WHITE))
    return layers


def puff():
    """A grey dust puff: overlapping round clouds."""
    blobs = [(-0.42, -0.1, 0.34), (0.4, -0.12, 0.36), (0.0, 0.22, 0.42), (-0.12, -0.36, 0.3), (0.22, -0.38, 0.28)]
    return [(union(*[circle(x, y, r + 0.06) for x, y, r in blobs]), INK),
            (union(*[circle(x, y, r) for x, y, r in blobs]), GREY),
            (circle(-0.14, 0.34, 0.14), WHITE)]


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def loading_hole():
    # The game in one picture: a hole in the grass and an apple tipping over its rim.
    apple = union(circle(0.18, 0.12, 0.3), circle(0.42, 0.12, 0.26))
    return [(ellipse(0, -0.35, 0.98, 0.5), GREEN), (ellipse(0, -0.35, 0.72, 0.33), GREEN_DARK),
            (ellipse(0, -0.37, 0.64, 0.27), INK),
            (minus(apple, ellipse(0, -0.55, 0.64, 0.3)), RED), (circle(0.2, 0.24, 0.08), (255, 140, 140)),
            (line(0.3, 0.4, 0.36, 0.62, 0.07), BROWN_DARK), (ellipse(0.5, 0.6, 0.14, 0.07), GREEN),
            (line(-0.55, 0.5, -0.3, 0.3, 0.06), WHITE), (line(-0.4, 0.72, -0.15, 0.5, 0.06), WHITE)]


def mascot():
    # Digby, the hole's friend: a round mole peeking out of a hole, the goal card's host.
    body = union(ellipse(0, -0.05, 0.62, 0.7), ellipse(0, -0.55, 0.7, 0.3))
    rim = ellipse(0, -0.62, 0.96, 0.34)
    return [(rim, GREEN), (ellipse(0, -0.64, 0.8, 0.24), INK),
            (minus(body, minus(ellipse(0, -0.9, 1.2, 0.3), ellipse(0, -0.64, 0.8, 0.24))), BROWN),
            (ellipse(0, -0.2, 0.4, 0.4), (214, 156, 104)),
            (ellipse(-0.42, 0.5, 0.16, 0.18), BROWN_DARK), (ellipse(0.42, 0.5, 0.16, 0.18), BROWN_DARK),
            (ellipse(-0.22, 0.18, 0.17, 0.2), WHITE), (ellipse(0.22, 0.18, 0.17, 0.2), WHITE),
            (circle(-0.19, 0.15, 0.09), INK), (circle(0.25, 0.15, 0.09), INK),
            (circle(-0.16, 0.2, 0.035), WHITE), (circle(0.28, 0.2, 0.035), WHITE),
            (ellipse(0, -0.04, 0.12, 0.08), (240, 110, 130)),
            (minus(ellipse(0, -0.2, 0.2, 0.13), ellipse(0, -0.13, 0.24, 0.12)), INK),
            (ellipse(-0.42, -0.1, 0.1, 0.06), (240, 140, 150)), (ellipse(0.42, -0.1, 0.1, 0.06), (240, 140, 150)),
            (ellipse(-0.5, -0.42, 0.16, 0.1), (214, 156, 104)), (ellipse(0.5, -0.42, 0.16, 0.1), (214, 156, 104))]


# The mascot in parts for its skeleton: each part is drawn in the whole mascot's frame, so the parts line up at
# rest and each bone turns about its joint (the layout's pivots).
MOLE_TAN = (214, 156, 104)
MOLE_PINK = (240, 140, 150)
MOLE_RIM = ellipse(0, -0.62, 0.96, 0.34)
MOLE_HOLE = ellipse(0, -0.64, 0.8, 0.24)


def mascot_hole():
    return [(MOLE_RIM, GREEN), (MOLE_HOLE, INK)]


def mascot_hole_front():
    # The rim's near half, drawn over the body so that it sinks into the hole.
    return [(minus(MOLE_RIM, union(MOLE_HOLE, lambda x, y: y > -0.64)), GREEN)]


def mascot_body():
    body = union(ellipse(0, -0.05, 0.62, 0.7), ellipse(0, -0.55, 0.7, 0.3))
    return [(minus(body, minus(ellipse(0, -0.9, 1.2, 0.3), MOLE_HOLE)), BROWN),
            (ellipse(0, -0.2, 0.4, 0.4), MOLE_TAN)]


def mascot_ear(side):
    return [(ellipse(0.42 * side, 0.5, 0.16, 0.18), BROWN_DARK), (ellipse(0.42 * side, 0.5, 0.08, 0.1), MOLE_PINK)]


def mascot_eyes():
    return [(ellipse(-0.22, 0.18, 0.17, 0.2), WHITE), (ellipse(0.22, 0.18, 0.17, 0.2), WHITE),
            (circle(-0.19, 0.15, 0.09), INK), (circle(0.25, 0.15, 0.09), INK),
            (circle(-0.16, 0.2, 0.035), WHITE), (circle(0.28, 0.2, 0.035), WHITE)]


def mascot_face():
    return [(ellipse(0, -0.04, 0.12, 0.08), (240, 110, 130)),
            (minus(ellipse(0, -0.2, 0.2, 0.13), ellipse(0, -0.13, 0.24, 0.12)), INK),
            (ellipse(-0.42, -0.1, 0.1, 0.06), MOLE_PINK), (ellipse(0.42, -0.1, 0.1, 0.06), MOLE_PINK)]


def mascot_paw(side):
    return [(ellipse(0.5 * side, -0.42, 0.16, 0.1), MOLE_TAN),
            (ellipse(0.5 * side + 0.06 * side, -0.4, 0.035, 0.03), BROWN), (ellipse(0.5 * side, -0.37, 0.035, 0.03), BROWN)]


def cup():
    bowl = minus(union(rect(-0.55, 0.05, 0.55, 0.75, 0.05), ellipse(0, 0.05, 0.55, 0.45)), rect(-1, 0.75, 1, 1))
    handles = union(ring(-0.55, 0.42, 0.16, 0.28), ring(0.55, 0.42, 0.16, 0.28))
    return [(handles, GOLD_DARK), (bowl, GOLD), (rect(-0.12, -0.5, 0.12, -0.3), GOLD_DARK),
            (rect(-0.42, -0.85, 0.42, -0.5, 0.08), BROWN), (rect(-0.3, -0.75, 0.3, -0.6, 0.04), GOLD_LIGHT),
            (star(0, 0.32, 0.26, 0.11), GOLD_LIGHT), (rect(-0.42, 0.55, -0.3, 0.72, 0.04), GOLD_LIGHT)]


def home_backdrop():
    # The home view's world, portrait: the garden theme's sky and lawn, the hole where the won props rain down
    # (the home's drop targets sit a fifth of the height below the middle) and props about it.
    a = 0.5625  # 9:16, x spans [-a, a]

    def sky(x, y):
        t = max(0.0, min(1.0, (y - 0.05) / 0.95))
        return tuple(int(lo + (hi - lo) * t) for lo, hi in zip((176, 226, 255), (66, 140, 226)))

    def lawn(x, y):
        t = max(0.0, min(1.0, (0.08 - y) / 1.08))
        base = tuple(int(lo + (hi - lo) * t) for lo, hi in zip((120, 206, 100), (70, 168, 70)))
        stripe = int((x + 2 + y * 0.35) / 0.16) % 2 == 0
        return tuple(min(255, c + 10) for c in base) if stripe else base

    trees = []
    for x, y, r in [(-0.5, 0.2, 0.11), (-0.36, 0.24, 0.14), (0.4, 0.2, 0.13), (0.56, 0.16, 0.1), (-0.12, 0.16, 0.07),
                    (0.16, 0.17, 0.08)]:
        trees.append((rect(x - 0.018, y - r - 0.08, x + 0.018, y - r * 0.3), BROWN_DARK))
        trees.append((circle(x, y, r), (38, 150, 70)))
        trees.append((circle(x - r * 0.3, y + r * 0.3, r * 0.45), (70, 185, 95)))
    clouds = union(*[union(circle(cx - 0.1 * k, cy, 0.07 * k), circle(cx, cy + 0.03 * k, 0.1 * k),
                           circle(cx + 0.1 * k, cy, 0.075 * k), rect(cx - 0.16 * k, cy - 0.07 * k, cx + 0.16 * k,
                                                                     cy - 0.01 * k, 0.03 * k))
                     for cx, cy, k in [(-0.36, 0.78, 1.0), (0.34, 0.56, 0.8), (-0.1, 0.4, 0.6)]])
    hills = union(ellipse(-0.45, 0.02, 0.62, 0.2), ellipse(0.45, 0.0, 0.62, 0.18))
    ground = rect(-1, -1, 1, 0.06)
    hy = -0.21
    apple = union(circle(0.33, hy + 0.07, 0.055), circle(0.37, hy + 0.07, 0.048))
    return ([(rect(-1, -1, 1, 1), sky), (clouds, WHITE), (hills, (92, 184, 92))] + trees +
            [(ground, lawn),
             (ellipse(0, hy - 0.012, 0.42, 0.13), (40, 120, 50)), (ellipse(0, hy, 0.38, 0.115), GREEN_DARK),
             (ellipse(0, hy, 0.33, 0.095), INK), (ellipse(0, hy - 0.02, 0.27, 0.06), (24, 26, 38)),
             (apple, RED), (line(0.35, hy + 0.12, 0.36, hy + 0.16, 0.014), BROWN_DARK),
             (ellipse(0.39, hy + 0.16, 0.035, 0.016), GREEN),
             (rect(-0.46, hy - 0.04, -0.34, hy + 0.07, 0.012), BROWN), (rect(-0.45, hy + 0.005, -0.35, hy + 0.02),
                                                                          BROWN_DARK),
             (polygon([(0.36, hy - 0.2), (0.42, hy - 0.05), (0.48, hy - 0.2)]), (255, 140, 40)),
             (rect(0.385, hy - 0.13, 0.455, hy - 0.11), WHITE),
             (circle(-0.4, -0.5, 0.03), (255, 230, 90)), (circle(-0.46, -0.53, 0.025), WHITE),
             (circle(0.44, -0.62, 0.028), (255, 120, 160)), (circle(-0.2, 0.0, 0.02), WHITE),
             (circle(0.2, -0.05, 0.024), (255, 230, 90)), (circle(0.05, -0.48, 0.02), WHITE)])


def gift_box():
    """The starter pack's gift: a red box tied with a gold ribbon and a bow on top."""
    return [(rect(-0.74, -0.8, 0.74, 0.16, 0.08), RED_DARK), (rect(-0.66, -0.72, 0.66, 0.1, 0.05), RED),
            (rect(-0.86, 0.1, 0.86, 0.42, 0.08), RED_DARK), (rect(-0.8, 0.15, 0.8, 0.36, 0.05), RED),
            (rect(-0.14, -0.8, 0.14, 0.42), GOLD_DARK), (rect(-0.09, -0.76, 0.09, 0.4), GOLD),
            (ellipse(-0.3, 0.62, 0.3, 0.18), GOLD_DARK), (ellipse(0.3, 0.62, 0.3, 0.18), GOLD_DARK),
            (ellipse(-0.3, 0.62, 0.2, 0.1), GOLD), (ellipse(0.3, 0.62, 0.2, 0.1), GOLD), (circle(0, 0.5, 0.14), GOLD_LIGHT)]


def ad_box():
    """The special offer's box body (its lid, coins and ad badge are pictures of their own that jump on it)."""
    return [(rect(-0.8, -0.82, 0.8, 0.5, 0.1), BLUE_DARK), (rect(-0.72, -0.74, 0.72, 0.44, 0.06), BLUE),
            (rect(-0.72, 0.2, 0.72, 0.3), SKY), (star(0, -0.18, 0.34, 0.14), GOLD_LIGHT)]


def ad_box_lid():
    return [(rect(-0.92, -0.3, 0.92, 0.3, 0.1), BLUE_DARK), (rect(-0.84, -0.22, 0.84, 0.22, 0.06), SKY)]


def ad_tag():
    """A little screen with a play mark: the offer pays with a video."""
    return [(rect(-0.82, -0.6, 0.82, 0.6, 0.16), INK), (rect(-0.7, -0.48, 0.7, 0.48, 0.1), GREEN),
            (polygon([(-0.22, -0.3), (-0.22, 0.3), (0.32, 0)]), WHITE)]


def dot(on):
    """A page dot of the sliding banner: a bright filled dot, or a dim hollow one."""
    if on:
        return [(circle(0, 0, 0.9), GOLD_DARK), (circle(0, 0.05, 0.78), GOLD), (circle(-0.22, 0.3, 0.2), GOLD_LIGHT)]
    return [(circle(0, 0, 0.8), (70, 80, 110)), (circle(0, 0, 0.56), (150, 160, 190))]


def notify_dot():
    """The red dot of a button with news: a white rim round a red dot with a shine."""
    return [(circle(0, 0, 0.94), WHITE), (circle(0, 0, 0.76), RED), (circle(-0.24, 0.28, 0.18), (255, 150, 150))]


def sparkle():
    """A flash of light that pops at random spots on a button: a four-pointed star in a soft glow."""
    return [(circle(0, 0, 0.5), (255, 248, 214)), (star(0, 0, 0.98, 0.16, 4), WHITE), (circle(0, 0, 0.2), WHITE)]


def deal_rays():
    """The rays turning behind the time-limited deal's home button: sixteen alternating gold beams."""
    rays = []
    for i in range(16):
        a = i * math.pi / 8
        w = math.pi / 26 if i % 2 == 0 else math.pi / 40
        r = 1.0 if i % 2 == 0 else 0.82
        rays.append(polygon([(0, 0), (math.cos(a - w) * r, math.sin(a - w) * r), (math.cos(a + w) * r, math.sin(a + w) * r)]))
    return [(union(*rays), GOLD_LIGHT), (circle(0, 0, 0.36), (255, 240, 190))]


def avatar(kind):
    """A player's picture: a round badge with a simple animal face (the hole for "default", an "f" for Facebook)."""
    bg = {"default": INK, "facebook": (59, 89, 152), "facebook_login": (59, 89, 152), "fox": (242, 140, 56),
          "owl": (140, 107, 79), "cat": (224, 192, 96), "frog": (93, 187, 99), "whale": (60, 125, 217),
          "panda": (232, 232, 232), "dragon": (201, 68, 68)}[kind]
    layers = [(circle(0, 0, 0.95), bg)]
    if kind == "default":
        return layers + [(ellipse(0, -0.1, 0.62, 0.36), (20, 22, 32)), (ring(0, -0.1, 0.0, 0.0), INK)]
    if kind.startswith("facebook"):
        f = union(rect(-0.12, -0.7, 0.1, 0.42), minus(ring(0.3, 0.42, 0.2, 0.42), lambda x, y: y < 0.42 or x > 0.32),
                  rect(-0.36, 0.0, 0.34, 0.18))
        layers += [(f, WHITE)]
        if kind == "facebook_login":
            layers += [(circle(0.56, -0.56, 0.24), GREEN), (line(0.44, -0.56, 0.54, -0.66, 0.07), WHITE),
                       (line(0.54, -0.66, 0.7, -0.44, 0.07), WHITE)]
        return layers
    ears = {"fox": [polygon([(-0.7, 0.2), (-0.55, 0.9), (-0.2, 0.5)]), polygon([(0.7, 0.2), (0.55, 0.9), (0.2, 0.5)])],
            "cat": [polygon([(-0.65, 0.25), (-0.6, 0.85), (-0.25, 0.55)]),
                    polygon([(0.65, 0.25), (0.6, 0.85), (0.25, 0.55)])],
            "owl": [polygon([(-0.6, 0.4), (-0.5, 0.8), (-0.3, 0.5)]), polygon([(0.6, 0.4), (0.5, 0.8), (0.3, 0.5)])],
            "panda": [circle(-0.52, 0.55, 0.2), circle(0.52, 0.55, 0.2)],
            "dragon": [polygon([(-0.5, 0.4), (-0.35, 0.95), (-0.2, 0.45)]),
                       polygon([(0.5, 0.4), (0.35, 0.95), (0.2, 0.45)])]}.get(kind, [])
    dark = tuple(max(0, c - 70) for c in bg)
    for e in ears:
        layers.append((e, INK if kind == "panda" else dark))
    layers.append((circle(0, -0.05, 0.62), bg))
    eye_dx, eye_y, eye_r = (0.26, 0.08, 0.12) if kind != "owl" else (0.26, 0.1, 0.2)
    if kind == "panda":
        layers += [(ellipse(-eye_dx, eye_y, 0.17, 0.13), INK), (ellipse(eye_dx, eye_y, 0.17, 0.13), INK)]
    if kind == "frog":
        layers += [(circle(-0.3, 0.45, 0.2), bg), (circle(0.3, 0.45, 0.2), bg)]
        eye_y = 0.45
    for sx in (-1, 1):
        layers += [(circle(sx * eye_dx, eye_y, eye_r), WHITE), (circle(sx * eye_dx, eye_y, eye_r * 0.5), INK)]
    if kind in ("fox", "cat", "panda", "dragon"):
        layers += [(polygon([(-0.09, -0.12), (0.09, -0.12), (0, -0.24)]), INK)]
    if kind == "owl":
        layers += [(polygon([(-0.08, -0.05), (0.08, -0.05), (0, -0.25)]), GOLD)]
    if kind in ("whale", "frog"):
        layers += [(minus(ring(0, -0.2, 0.22, 0.3), lambda x, y: y > -0.25), INK)]
    if kind == "whale":
        layers += [(rect(-0.04, 0.62, 0.04, 0.85), SKY), (circle(-0.12, 0.88, 0.08), SKY), (circle(0.12, 0.88, 0.08), SKY)]
    return layers


def weekly_donut():
    """The sweet season's object: a pink-iced ring with sprinkles."""
    dough, icing = (222, 160, 92), (255, 128, 176)
    layers = [(ring(0, -0.02, 0.3, 0.88), dough),
              (minus(ring(0, 0.02, 0.34, 0.8), lambda x, y: y < -0.35 and abs(x) < 0.55 and (x * 9) % 2 < 1), icing)]
    for i, (a, c) in enumerate([(20, WHITE), (75, SKY), (130, GOLD), (185, WHITE), (240, GREEN), (300, SKY),
                                (345, GOLD)]):
        r = math.radians(a)
        cx, cy = 0.58 * math.cos(r), 0.02 + 0.58 * math.sin(r)
        t = math.radians(a + 60 * (i % 3))
        layers.append((line(cx - 0.08 * math.cos(t), cy - 0.08 * math.sin(t), cx + 0.08 * math.cos(t),
                            cy + 0.08 * math.sin(t), 0.06), c))
    return layers


def weekly_pineapple():
    """The fruit season's object: a golden pineapple with a leafy crown."""
    leaf = [polygon([(0, 0.35), (-0.32, 0.95), (-0.08, 0.4)]), polygon([(0, 0.35), (0.32, 0.95), (0.08, 0.4)]),
            polygon([(-0.08, 0.35), (0, 1.0), (0.08, 0.35)])]
    body = ellipse(0, -0.25, 0.5, 0.62)
    layers = [(union(*leaf), GREEN_DARK), (union(polygon([(0, 0.38), (-0.2, 0.8), (-0.05, 0.42)]),
                                                polygon([(0, 0.38), (0.2, 0.8), (0.05, 0.42)])), GREEN),
              (body, GOLD_DARK), (ellipse(0, -0.25, 0.45, 0.57), GOLD)]
    cross = union(*[line(-0.6 + 0.3 * k, -0.9, 0.3 * k, 0.35, 0.035) for k in range(-1, 5)],
                  *[line(0.6 - 0.3 * k, -0.9, -0.3 * k, 0.35, 0.035) for k in range(-1, 5)])
    layers.append((lambda x, y: cross(x, y) and body(x, y), GOLD_DARK))
    return layers


def weekly_duck():
    """The toy season's object: a yellow bath duck."""
    yellow, yellow_dark, orange = (255, 214, 60), (230, 170, 30), (255, 140, 40)
    return [(ellipse(-0.05, -0.35, 0.8, 0.45), yellow_dark), (ellipse(-0.05, -0.32, 0.75, 0.4), yellow),
            (polygon([(-0.85, -0.1), (-0.55, -0.35), (-0.55, 0.05)]), yellow),
            (ellipse(-0.1, -0.25, 0.35, 0.2), yellow_dark), (circle(0.3, 0.35, 0.38), yellow),
            (polygon([(0.6, 0.35), (0.98, 0.28), (0.62, 0.18)]), orange), (circle(0.4, 0.45, 0.08), INK),
            (circle(0.42, 0.48, 0.03), WHITE)]


def weekly_offer_back():
    """The weekly offer button's face: a rounded violet tile lit from the top."""
    top, bottom = (186, 120, 255), (104, 52, 190)
    shade = lambda x, y: tuple(int(b + (t - b) * (y + 1) / 2) for t, b in zip(top, bottom))
    return [(rect(-0.95, -0.95, 0.95, 0.95, 0.28), (70, 30, 140)), (rect(-0.88, -0.88, 0.88, 0.88, 0.24), shade),
            (rect(-0.7, 0.55, 0.7, 0.72, 0.08), (214, 180, 255))]


def weekly_offer_time():
    """The weekly offer button's countdown pill."""
    return [(rect(-0.98, -0.6, 0.98, 0.6, 0.58), (40, 20, 90)), (rect(-0.92, -0.52, 0.92, 0.52, 0.5), (76, 40, 150))]


def weekly_play_button():
    """The home play button in a weekly season's dress: a light tile (the button's colour tints it) with diagonal
    stripes and a star at each end."""
    aspect = 260 / 85
    tile = rect(-aspect + 0.04, -0.92, aspect - 0.04, 0.92, 0.5)
    stripes = lambda x, y: tile(x, y) and ((x + y) * 2.2) % 2 < 0.7
    return [(tile, (200, 200, 200)), (stripes, WHITE), (rect(-aspect + 0.2, 0.45, aspect - 0.2, 0.7, 0.12), WHITE),
            (star(-aspect + 0.55, 0, 0.36, 0.15), GOLD_LIGHT), (star(aspect - 0.55, 0, 0.36, 0.15), GOLD_LIGHT)]


def frame(kind):
    """A profile frame: a ring round the picture, open in the middle; the monthly medal frames carry a star."""
    tint = {"default": (255, 255, 255), "wood": (160, 82, 45), "silver": (192, 200, 208), "gold": GOLD,
            "FrameMP": PURPLE, "FrameGold": GOLD, "FrameSilver": (192, 200, 208), "FrameBronze": (205, 127, 50)}[kind]
    dark = tuple(max(0, c - 60) for c in tint)
    layers = [(ring(0, 0, 0.8, 0.98), dark), (ring(0, 0, 0.83, 0.94), tint)]
    if kind == "wood":
        for a in range(0, 360, 45):
            r = math.radians(a)
            layers.append((circle(0.885 * math.cos(r), 0.885 * math.sin(r), 0.035), dark))
    if kind in ("gold", "FrameMP"):
        layers.append((star(0, 0.86, 0.2, 0.09), WHITE if kind == "FrameMP" else GOLD_LIGHT))
    if kind.startswith("Frame") and kind != "FrameMP":
        layers += [(circle(0, -0.86, 0.2), dark), (circle(0, -0.86, 0.16), tint), (star(0, -0.86, 0.12, 0.05), WHITE)]
    return layers


# ---- the live events and the tournament board (one block: keep these together) ----

MEDAL_TINTS = {1: (GOLD_DARK, GOLD, GOLD_LIGHT), 2: ((128, 136, 152), (200, 206, 218), (238, 242, 248)),
               3: ((140, 78, 34), (205, 127, 50), (236, 176, 116))}


def tour_medal(place):
    """A place's medal on its ribbon: gold, silver or bronze, a star embossed on it."""
    dark, mid, light = MEDAL_TINTS[place]
    return [(polygon([(-0.5, 1), (-0.18, 1), (0.12, 0.1), (-0.2, 0.1)]), BLUE_DARK),
            (polygon([(0.5, 1), (0.18, 1), (-0.12, 0.1), (0.2, 0.1)]), BLUE),
            (circle(0, -0.3, 0.62), dark), (circle(0, -0.3, 0.52), mid),
            (star(0, -0.3, 0.36, 0.16), light), (circle(-0.2, -0.08, 0.08), WHITE)]


GIFT_TINTS = {1: (GOLD_DARK, GOLD, RED), 2: ((128, 136, 152), (200, 206, 218), BLUE),
              3: ((140, 78, 34), (205, 127, 50), GREEN), 0: (BLUE_DARK, BLUE, GOLD)}


def tour_gift(tier, open_):
    """A place's gift box, closed or with its lid up and a glow over it."""
    dark, mid, ribbon_ = GIFT_TINTS[tier]
    layers = [(rect(-0.7, -0.85, 0.7, 0.1, 0.08), dark), (rect(-0.62, -0.78, 0.62, 0.04, 0.05), mid),
              (rect(-0.12, -0.85, 0.12, 0.1), ribbon_)]
    if open_:
        layers = [(star(0, 0.35, 0.75, 0.3, 8), GOLD_LIGHT)] + layers
        layers += [(polygon([(-0.86, 0.3), (0.5, 0.78), (0.6, 0.5), (-0.76, 0.02)]), dark),
                   (polygon([(-0.8, 0.24), (0.48, 0.68), (0.54, 0.52), (-0.74, 0.08)]), mid)]
    else:
        layers += [(rect(-0.82, 0.1, 0.82, 0.42, 0.08), dark), (rect(-0.76, 0.15, 0.76, 0.36, 0.05), mid),
                   (rect(-0.12, 0.1, 0.12, 0.42), ribbon_), (ellipse(-0.26, 0.6, 0.26, 0.16), ribbon_),
                   (ellipse(0.26, 0.6, 0.26, 0.16), ribbon_), (circle(0, 0.5, 0.12), WHITE)]
    return layers


def spinner():
    """The wait panel's spinner: a ring of dots fading round, brightest at the top."""
    layers = []
    for i in range(10):
        a = math.pi / 2 - i * 2 * math.pi / 10
        shade = 255 - i * 18
        layers.append((circle(0.68 * math.cos(a), 0.68 * math.sin(a), 0.16 - i * 0.008), (shade, shade, 255)))
    return layers


def no_internet():
    """The disconnected panel's picture: the wifi fan crossed out in red."""
    cone = lambda x, y: y + 0.6 > 0 and abs(x) <= (y + 0.6) * 1.1
    arc = lambda r0, r1: (lambda x, y: ring(0, -0.6, r0, r1)(x, y) and cone(x, y))
    return [(arc(1.05, 1.3), GREY), (arc(0.62, 0.86), GREY), (circle(0, -0.6, 0.22), GREY),
            (line(-0.75, 0.75, 0.75, -0.75, 0.2), RED)]


def double_marker():
    """A reward doubled: two coins side by side, the front one bright."""
    return [(circle(-0.28, 0.05, 0.5), GOLD_DARK), (circle(-0.28, 0.05, 0.4), GOLD),
            (circle(0.28, -0.05, 0.5), GOLD_DARK), (circle(0.28, -0.05, 0.4), GOLD_LIGHT),
            (star(0.28, -0.05, 0.22, 0.1), GOLD)]


def win_streak_flames():
    """The tutorial's winning streak: three flames growing left to right."""
    layers = []
    for i, (cx, h) in enumerate(((-0.6, 0.45), (0, 0.65), (0.6, 0.85))):
        body = union(circle(cx, -0.45, 0.28), polygon([(cx - 0.28, -0.45), (cx + 0.28, -0.45), (cx, -0.45 + h + 0.3)]))
        layers += [(body, RED), (union(circle(cx, -0.5, 0.16), polygon([(cx - 0.16, -0.5), (cx + 0.16, -0.5),
                                                                         (cx, -0.5 + h * 0.6)])), GOLD)]
    return layers


def podium():
    """The tutorial's prizes: a three-step podium with a trophy on its top step."""
    return [(rect(-0.9, -0.9, -0.32, -0.25, 0.04), (200, 206, 218)), (rect(-0.3, -0.9, 0.3, 0.0, 0.04), GOLD),
            (rect(0.32, -0.9, 0.9, -0.45, 0.04), (205, 127, 50)),
            (union(rect(-0.22, 0.35, 0.22, 0.7, 0.04), ellipse(0, 0.35, 0.22, 0.2)), GOLD_DARK),
            (rect(-0.06, 0.08, 0.06, 0.2), GOLD_DARK), (rect(-0.18, 0.02, 0.18, 0.1, 0.03), BROWN),
            (star(0, 0.45, 0.13, 0.06), GOLD_LIGHT)]


def laurel_leaf(side=1):
    """A laurel sprig beside the home button's trophy: three green leaves on a curved stem (side -1: mirrored)."""
    leaves = [(ellipse(side * (-0.1 + 0.18 * i), -0.55 + 0.5 * i, 0.16, 0.32), GREEN if i % 2 else GREEN_DARK)
              for i in range(3)]
    return [(line(side * -0.2, -0.9, side * 0.3, 0.7, 0.08), GREEN_DARK)] + leaves


def clock_face():
    """The countdown's clock without its hand: a white face in a gold rim with four hour marks."""
    marks = [(rect(-0.05, 0.55, 0.05, 0.72), INK), (rect(-0.05, -0.72, 0.05, -0.55), INK),
             (rect(0.55, -0.05, 0.72, 0.05), INK), (rect(-0.72, -0.05, -0.55, 0.05), INK)]
    return [(circle(0, 0, 0.95), GOLD_DARK), (circle(0, 0, 0.82), WHITE)] + marks


def tooltip_arrow(direction):
    """The reward tooltip's pointer: a white triangle with its tip right or up (tinted by the layout)."""
    if direction == "right":
        return [(polygon([(-0.6, -0.8), (-0.6, 0.8), (0.75, 0)]), WHITE)]
    return [(polygon([(-0.8, -0.6), (0.8, -0.6), (0, 0.75)]), WHITE)]


def clock_needle():
    """The clock's hand, pointing up from the centre (it turns about the picture's centre)."""
    return [(line(0, 0, 0, 0.62, 0.12), RED), (circle(0, 0, 0.12), INK)]


LIVE_EVENT_ICONS = {
    **{"Tour_Medal%d" % p: (lambda p=p: tour_medal(p)) for p in (1, 2, 3)},
    **{"Tour_Gift%d" % t: (lambda t=t: tour_gift(t, False)) for t in (1, 2, 3)},
    **{"Tour_GiftOpen%d" % t: (lambda t=t: tour_gift(t, True)) for t in (1, 2, 3)},
    "Tour_Gift": lambda: tour_gift(0, False), "Tour_GiftOpen": lambda: tour_gift(0, True),
    "Tour_NoInternet": no_internet, "Tour_Double": double_marker, "Tour_Streak": win_streak_flames,
    "Tour_Podium": podium, "GE_Spinner": spinner, "Tour_Leaf": laurel_leaf,
    "Tour_LeafLeft": lambda: laurel_leaf(-1), "Tour_Clock": clock_face,
    "Tour_Needle": clock_needle, "Tour_ArrowRight": lambda: tooltip_arrow("right"),
    "Tour_ArrowUp": lambda: tooltip_arrow("up"),
}


# Pictures of another size than SIZE x SIZE: name -> (width, height).
SIZES = {"Home_Backdrop": (288, 512), "Weekly_PlayButton": (260, 85)}

ICONS = {
    # the names the game's look-ups already use
    "QOz_Icon_Coin": coin, "QOz_Icon_Heart": heart_icon, "QOz_Heart": heart_icon, "QOz_Icon_Fan": fan,
    "QOz_Booster_Magnet": magnet, "Sortix_Shuffle": shuffle, "ExtraTime": clock, "Sortix_DelectAccounts_Error": error,
    # the screens' icons
    "Icon_Coin": coin, "Icon_Heart": heart_icon, "Icon_Star": star_icon, "Icon_Gear": gear, "Icon_Close": close,
    "Icon_Chest": chest, "Chest_Open": chest_open, "Icon_Lock": lock, "Icon_Ribbon": ribbon, "Icon_Team": team,
    "Icon_SoundOn": lambda: speaker(True), "Icon_SoundOff": lambda: speaker(False),
    "Icon_VibrateOn": lambda: phone(True), "Icon_VibrateOff": lambda: phone(False),
    "Booster_Growth": arrow_up, "Booster_Freeze": snowflake, "Booster_Compass": compass, "Booster_Magnet": magnet,
    "Booster_Lightning": lightning, "Booster_ExtraTime": clock, "Booster_Shield": shield,
    "Icon_Check": check, "Icon_Infinity": infinity,
    "Tutorial_Hand": hand, "Tutorial_HandDown": lambda: hand(True),
    # the harvest-basket result: the basket with one, two and three steps filled, its light and bursts
    "Basket_1": lambda: basket(1), "Basket_2": lambda: basket(2), "Basket_3": lambda: basket(3),
    "Basket_Light": light_rays, "Basket_Burst": burst, "Basket_Puff": puff,
    # the win popup's star landing
    "Star_Burst": star_burst,
    # the loading popup's picture
    "Loading_Hole": loading_hole,
    # the goal card's host, the cup tab's trophy, the home view's backdrop
    "Mascot": mascot, "Icon_Cup": cup, "Home_Backdrop": home_backdrop,
    # the mascot's parts for its skeleton
    "Mascot_Hole": mascot_hole, "Mascot_HoleFront": mascot_hole_front, "Mascot_Body": mascot_body,
    "Mascot_EarL": lambda: mascot_ear(-1), "Mascot_EarR": lambda: mascot_ear(1), "Mascot_Eyes": mascot_eyes,
    "Mascot_Face": mascot_face, "Mascot_PawL": lambda: mascot_paw(-1), "Mascot_PawR": lambda: mascot_paw(1),
    # the home's offer buttons: the starter gift, the special offer's box in parts, the deal's turning rays
    "Icon_Gift": gift_box, "AdBox_Box": ad_box, "AdBox_Lid": ad_box_lid, "AdBox_Tag": ad_tag, "Deal_Rays": deal_rays,
    # the banner's page dots, a button's news dot, a flash of light
    "Dot_On": lambda: dot(True), "Dot_Off": lambda: dot(False), "Notify_Dot": notify_dot, "Light_Sparkle": sparkle,
    # the weekly seasons' objects
    "Weekly_Donut": weekly_donut, "Weekly_Pineapple": weekly_pineapple, "Weekly_Duck": weekly_duck,
    "Weekly_OfferBack": weekly_offer_back, "Weekly_OfferTime": weekly_offer_time,
    "Weekly_PlayButton": weekly_play_button,
    # the settings popup's music switch, help and feedback
    "Icon_MusicOn": lambda: music(True), "Icon_MusicOff": lambda: music(False), "Icon_Help": question,
    "Icon_Mail": envelope,
    # the profile pictures and frames of the social settings
    **{"Avatar_" + k: (lambda k=k: avatar(k)) for k in ("default", "facebook", "facebook_login", "fox", "owl", "cat",
                                                        "frog", "whale", "panda", "dragon")},
    **{"Frame_" + k: (lambda k=k: frame(k)) for k in ("default", "wood", "silver", "gold", "FrameMP", "FrameGold",
                                                       "FrameSilver", "FrameBronze")},
    **LIVE_EVENT_ICONS,
}


def load_feature_sprites():
    """Adds the pictures of each feature's own sprite module (scripts/sprites/*.py: an ICONS dict and, optionally,
    SIZES), in file-name order, so features draw their art beside the shared shapes without editing this table."""
    import importlib.util
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sprites")
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    for file in sorted(os.listdir(here)) if os.path.isdir(here) else []:
        if not file.endswith(".py") or file.startswith("_"):
            continue
        spec = importlib.util.spec_from_file_location("sprites_" + file[:-3], os.path.join(here, file))
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        for name in module.ICONS:
            if name in ICONS:
                sys.exit("make_sprites: %s draws %s, which another table draws already" % (file, name))
        ICONS.update(module.ICONS)
        SIZES.update(getattr(module, "SIZES", {}))


def main():
    load_feature_sprites()
    sprites_dir = os.path.join(ROOT, "Sprites")
    os.makedirs(sprites_dir, exist_ok=True)
    # Names on the command line redraw only those pictures (the atlas always lists them all).
    only = set(sys.argv[1:])
    for name, make in ICONS.items():
        if only and name not in only:
            continue
        w, h = SIZES.get(name, (SIZE, SIZE))
        png(os.path.join(sprites_dir, name + ".png"), render(make(), w, h), w, h)
    atlas = {"type": "LocalSpriteAtlas", "tag": "uicommon",
             "sprites": [{"name": n, "width": SIZES.get(n, (SIZE, SIZE))[0], "height": SIZES.get(n, (SIZE, SIZE))[1]}
                         for n in ICONS]}
    with open(os.path.join(ROOT, "Atlas", "uicommon.json"), "w") as f:
        f.write("{\n  \"type\": \"LocalSpriteAtlas\",\n  \"tag\": \"uicommon\",\n  \"sprites\": [\n")
        f.write(",\n".join("    " + json.dumps(s) for s in atlas["sprites"]))
        f.write("\n  ]\n}\n")
    print("wrote %d sprites" % (len(only) if only else len(ICONS)))


if __name__ == "__main__":
    main()
