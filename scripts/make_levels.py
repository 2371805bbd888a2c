#!/usr/bin/env python3
"""Writes the gameplay content: the prop models (primitive parts), the definitions asset (props and map themes),
the level database (main sequence and bonus levels) and the prop rows of the CSV prop table.

Levels are laid out as the genre has them: tidy blocks of the theme's small things near the start (the first goal
block straight ahead), medium things further out and the setting's big things (furniture, vehicles, buildings) at
the edge, so the hole grows from eating fruit to eating houses. The first levels hold 60 to 120 props, later ones
200 to 600 (never above 1,000, the frame budget of the renderer and the physics).

The clock leaves a player a fair margin: three times the nearest-first tour of the goal props at the first stage's
speed (9 m/s), plus 20 s, at least 60 s (hard levels get 15 s more). The level check test plays every level with a
steering bot; it clears each in a quarter to a half of its clock, so a player who wanders has time to spare.

Special pick-ups join from the level where a player first meets them, lying between the start and the first goals
so that nobody misses them: the speed boost from level 7, the magnifying glass from level 9, the blind mushroom from
level 12 and the dizzy mushroom from level 14; every tenth level after that holds the same pick-up again, further
out. Each carries the surround effect. Levels 11, 18, 27, 38 and 47 have a sliding-door gate just behind the start,
which opens as the hole sets off. Coins come every fourth level from level 5, bombs on hard levels from level 21.

Run from the repository root: python3 scripts/make_levels.py. The output is deterministic."""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# Cost class -> footprint (metres across), sized against the hole stages (HOLE_STAGES below): a prop falls into
# a hole whose diameter exceeds its footprint, so the first hole (2.6 m across) eats classes 1 to 4, and each class
# above needs a stage or two more: 5 from stage 2, 7 from stage 3, 9 from stage 5, 11 from stage 7. Classes 1 to 11
# also key the income and coin tables.
SIZE = {1: 0.75, 2: 1.0, 3: 1.3, 4: 1.9, 5: 2.6, 6: 3.2, 7: 4.0, 8: 4.8, 9: 5.8, 10: 7.0, 11: 8.5}


# Model parts, in units of the footprint: (shape, (sx, sy, sz), (cx, cy, cz) centre, colour, (rx, ry, rz) degrees).
# The helpers take the part's bottom height `y` (models stand on the ground at y = 0); x is the model's front.
def box(c, sx=1.0, sy=1.0, sz=1.0, x=0.0, y=0.0, z=0.0, rot=(0, 0, 0)):
    return ("Box", (sx, sy, sz), (x, y + sy / 2, z), c, rot)


def ball(c, d=1.0, x=0.0, y=0.0, z=0.0, sy=None, sx=None, sz=None):
    h = d if sy is None else sy
    return ("Sphere", (d if sx is None else sx, h, d if sz is None else sz), (x, y + h / 2, z), c, (0, 0, 0))


def cyl(c, d=1.0, h=1.0, x=0.0, y=0.0, z=0.0, dz=None):
    return ("Cylinder", (d, h, d if dz is None else dz), (x, y + h / 2, z), c, (0, 0, 0))


def cone(c, d=1.0, h=1.0, x=0.0, y=0.0, z=0.0):
    return ("Cone", (d, h, d), (x, y + h / 2, z), c, (0, 0, 0))


def caps(c, d=1.0, h=1.0, x=0.0, y=0.0, z=0.0):
    return ("Capsule", (d, h, d), (x, y + h / 2, z), c, (0, 0, 0))


def lying(shape, c, d, length, x=0.0, y=0.0, z=0.0, yaw=0.0, tilt=90.0):
    """A cylinder, capsule or cone lying along x (turned `tilt` about z, then `yaw` about y), bottom at y."""
    return (shape, (d, length, d), (x, y + d / 2, z), c, (0, yaw, tilt))


def wheel(x, z, d=0.26, w=0.1, c="#222222"):
    return ("Cylinder", (d, w, d), (x, d / 2, z), c, (90, 0, 0))


WOOD, DARK, STEEL, GLASS, WHITE = "#8D6E4A", "#3A3A3A", "#B0B7BF", "#5B7C99", "#F5F5F5"


def car(body, roof=None, length=1.0):
    roof = roof or body
    return [box(body, length, 0.26, 0.46, y=0.1), box(GLASS, 0.52 * length, 0.2, 0.42, x=-0.05, y=0.36),
            box(roof, 0.54 * length, 0.05, 0.44, x=-0.05, y=0.56),
            ball("#FFF3B0", 0.08, x=0.5 * length, y=0.2, z=0.15), ball("#FFF3B0", 0.08, x=0.5 * length, y=0.2, z=-0.15),
            wheel(0.32 * length, 0.22), wheel(0.32 * length, -0.22), wheel(-0.32 * length, 0.22),
            wheel(-0.32 * length, -0.22)]


# (pack, id, theme, cost, rarity, colour name, category, parts)
PROPS = [
    # Existing rows of the CSV table keep their order.
    ("Fruits", "Apple", "Fruits", 1, "Common", "Red", "Food",
     [ball("#D8342C", 0.9, sy=0.85), cyl("#6B4226", 0.07, 0.22, y=0.78), ball("#4CAF50", 0.26, x=0.1, y=0.86, sy=0.07, sz=0.14)]),
    ("Fruits", "Banana", "Fruits", 2, "Common", "Yellow", "Food",
     [lying("Capsule", "#F2D33B", 0.26, 0.5, x=-0.28, y=0.08, tilt=60), lying("Capsule", "#F2D33B", 0.28, 0.5),
      lying("Capsule", "#F2D33B", 0.26, 0.5, x=0.28, y=0.08, tilt=120), ball("#5D4037", 0.08, x=-0.47, y=0.3),
      ball("#5D4037", 0.08, x=0.47, y=0.3)]),
    ("Fruits", "Watermelon", "Fruits", 5, "Rare", "Green", "Food",
     [ball("#2E8B3A", 1.0, sy=0.8, sz=0.8), ball("#1E5E27", 1.01, y=0.3, sy=0.2, sz=0.81), cyl("#6B4226", 0.05, 0.1, y=0.78)]),
    ("Vegetables", "Carrot", "Vegetables", 2, "Common", "Orange", "Food",
     [lying("Cone", "#F07F1A", 0.32, 0.8, x=0.1, tilt=-90), lying("Capsule", "#3D9A3A", 0.08, 0.3, x=-0.4, y=0.1, tilt=70),
      lying("Capsule", "#3D9A3A", 0.08, 0.3, x=-0.4, y=0.1, yaw=30, tilt=110)]),
    ("Vegetables", "Broccoli", "Vegetables", 3, "Common", "Green", "Food",
     [cyl("#9BC36B", 0.3, 0.45), ball("#2F7D32", 0.5, y=0.35), ball("#2F7D32", 0.42, x=0.2, y=0.3, z=0.1),
      ball("#388E3C", 0.42, x=-0.18, y=0.3, z=0.14), ball("#388E3C", 0.42, z=-0.2, y=0.3)]),
    ("Vegetables", "Pumpkin", "Vegetables", 6, "Rare", "Orange", "Food",
     [ball("#E8731C", 0.7, x=0.15, sy=0.6), ball("#E8731C", 0.7, x=-0.15, sy=0.6), ball("#F08A2C", 0.7, z=0.15, sy=0.6),
      ball("#F08A2C", 0.7, z=-0.15, sy=0.6), cyl("#4E6B2A", 0.09, 0.16, y=0.55)]),
    ("FastFood", "Burger", "FastFood", 3, "Common", "Brown", "Food",
     [cyl("#C98B3C", 1.0, 0.2), cyl("#5A2E12", 1.04, 0.14, y=0.2), box("#F9C74F", 0.9, 0.03, 0.9, y=0.34, rot=(0, 45, 0)),
      cyl("#6AB04C", 1.08, 0.05, y=0.37), ball("#D9A35A", 1.0, y=0.3, sy=0.5), ball("#F3E5C0", 0.06, x=0.2, y=0.78),
      ball("#F3E5C0", 0.06, x=-0.15, y=0.76, z=0.15)]),
    ("FastFood", "Fries", "FastFood", 2, "Common", "Yellow", "Food",
     [box("#D62828", 0.6, 0.55, 0.4), box("#F5C542", 0.08, 0.45, 0.08, x=-0.15, y=0.4), box("#F5C542", 0.08, 0.5, 0.08, x=0.0, y=0.4, z=0.08),
      box("#F5C542", 0.08, 0.42, 0.08, x=0.15, y=0.4, z=-0.05), box("#F5C542", 0.08, 0.48, 0.08, x=0.05, y=0.4, z=-0.1),
      box("#F5C542", 0.08, 0.4, 0.08, x=-0.08, y=0.4, z=0.1)]),
    ("FastFood", "Pizza", "FastFood", 4, "Rare", "Red", "Food",
     [cyl("#E5A442", 1.0, 0.1), cyl("#C9332B", 0.88, 0.03, y=0.1), cyl("#F6D365", 0.8, 0.03, y=0.12),
      cyl("#9B2226", 0.16, 0.03, x=0.2, y=0.14), cyl("#9B2226", 0.16, 0.03, x=-0.2, y=0.14, z=0.1),
      cyl("#9B2226", 0.16, 0.03, z=-0.25, y=0.14), cyl("#9B2226", 0.16, 0.03, x=0.05, y=0.14, z=0.25)]),
    ("Toy", "Ball", "Toy", 2, "Common", "Blue", "Toy",
     [ball("#2F6FD6", 1.0), ball(WHITE, 1.01, y=0.38, sy=0.24), ball("#E63946", 1.01, x=0.0, y=0.0, sy=1.0, sx=0.22)]),
    ("Toy", "TeddyBear", "Toy", 4, "Rare", "Brown", "Toy",
     [ball("#8B5A2B", 0.7, sy=0.75, sz=0.6), ball("#8B5A2B", 0.5, y=0.62), ball("#8B5A2B", 0.18, y=1.0, z=0.18),
      ball("#8B5A2B", 0.18, y=1.0, z=-0.18), ball("#D2A679", 0.2, x=0.22, y=0.75), ball("#1B1B1B", 0.07, x=0.33, y=0.82),
      lying("Capsule", "#8B5A2B", 0.18, 0.4, y=0.25, z=0.36, yaw=90), lying("Capsule", "#8B5A2B", 0.18, 0.4, y=0.25, z=-0.36, yaw=90),
      ball("#D2A679", 0.22, x=0.25, y=0.0, z=0.2), ball("#D2A679", 0.22, x=0.25, y=0.0, z=-0.2)]),
    ("Toy", "RubberDuck", "Toy", 1, "Common", "Yellow", "Toy",
     [ball("#F7D21E", 0.9, sy=0.6, sz=0.7), ball("#F7D21E", 0.5, x=0.2, y=0.45), box("#F28C28", 0.2, 0.08, 0.18, x=0.5, y=0.62),
      ball("#1B1B1B", 0.07, x=0.38, y=0.78, z=0.12), ball("#1B1B1B", 0.07, x=0.38, y=0.78, z=-0.12)]),
    ("Stationaries", "Pencil", "Stationaries", 1, "Common", "Yellow", "Office",
     [lying("Cylinder", "#F2C500", 0.16, 0.75, x=-0.05), lying("Cone", "#E9C59B", 0.16, 0.18, x=0.41, tilt=-90),
      lying("Cylinder", "#C0C0C0", 0.17, 0.06, x=-0.45), lying("Cylinder", "#F29BB6", 0.16, 0.08, x=-0.52)]),
    ("Stationaries", "Eraser", "Stationaries", 1, "Common", "Pink", "Office",
     [box("#F29BB6", 0.9, 0.3, 0.5), box("#2E86C1", 0.5, 0.32, 0.52, x=-0.2)]),
    ("Cosmetics", "Lipstick", "Cosmetics", 1, "Rare", "Red", "Beauty",
     [cyl("#222222", 0.4, 0.5), cyl("#D4AF37", 0.36, 0.1, y=0.5), cyl("#C2185B", 0.28, 0.3, y=0.6), ball("#C2185B", 0.28, y=0.76)]),
    ("Cosmetics", "Perfume", "Cosmetics", 3, "Epic", "Purple", "Beauty",
     [box("#9C6ADE", 0.8, 0.65, 0.5), box("#C3A6F0", 0.5, 0.35, 0.52, y=0.15), cyl("#D4AF37", 0.22, 0.15, y=0.65),
      ball("#D4AF37", 0.3, y=0.78)]),
    ("Special", "Coin", "Common", 2, "Common", "Gold", "Special",
     [("Cylinder", (1.0, 0.16, 1.0), (0, 0.5, 0), "#F5C400", (90, 0, 0)),
      ("Cylinder", (0.72, 0.2, 0.72), (0, 0.5, 0), "#FFE066", (90, 0, 0))]),
    ("Special", "Clock", "Common", 2, "Common", "Blue", "Special",
     [("Cylinder", (0.85, 0.35, 0.85), (0, 0.5, 0), "#3A7BD5", (90, 0, 0)),
      ("Cylinder", (0.7, 0.37, 0.7), (0, 0.5, 0), WHITE, (90, 0, 0)),
      box(DARK, 0.05, 0.28, 0.38, y=0.5, z=0.0), ball("#F5C400", 0.22, x=0.25, y=0.85), ball("#F5C400", 0.22, x=-0.25, y=0.85),
      box(DARK, 0.5, 0.08, 0.1, y=0.0)]),
    ("Special", "Energy", "Common", 2, "Common", "Green", "Special",
     [cyl("#37B24D", 0.55, 0.8), cyl("#B2F2BB", 0.57, 0.2, y=0.3), cyl(STEEL, 0.25, 0.12, y=0.8)]),
    ("Special", "Bomb", "Common", 3, "Common", "Black", "Special",
     [ball("#1E1E1E", 0.9), cyl("#555555", 0.3, 0.12, y=0.82), cyl("#8D6E63", 0.06, 0.22, y=0.92), ball("#FF9F1C", 0.14, y=1.1)]),
    # Pick-ups and hazards the hole swallows for an effect of their own (see SPECIAL_FROM for the levels).
    ("Special", "SpeedBoost", "Common", 2, "Common", "Orange", "Special",
     [cyl("#FF7A00", 0.9, 0.12), box("#FFD43B", 0.5, 0.12, 0.16, x=0.05, y=0.12, rot=(0, 35, 0)),
      box("#FFD43B", 0.5, 0.12, 0.16, x=-0.05, y=0.12, rot=(0, -35, 0)), box(WHITE, 0.22, 0.14, 0.1, x=0.3, y=0.12)]),
    ("Special", "MagnifyingGlass", "Common", 2, "Common", "Blue", "Special",
     [cyl(DARK, 0.8, 0.1, x=0.1), cyl("#A5D8FF", 0.62, 0.12, x=0.1), box(WOOD, 0.5, 0.12, 0.14, x=-0.5, y=0.0)]),
    ("Special", "BlindMushroom", "Common", 2, "Common", "Purple", "Special",
     [cyl("#F1E3C8", 0.32, 0.45), ball("#6C3FB5", 0.9, y=0.35, sy=0.5), ball("#E5DBFF", 0.16, x=0.2, y=0.72),
      ball("#E5DBFF", 0.14, x=-0.22, y=0.68, z=0.12)]),
    ("Special", "ReverseMushroom", "Common", 2, "Common", "Red", "Special",
     [cyl("#F1E3C8", 0.32, 0.45), ball("#E03131", 0.9, y=0.35, sy=0.5), ball(WHITE, 0.16, x=0.2, y=0.72),
      ball(WHITE, 0.14, x=-0.22, y=0.68, z=0.12), ball(WHITE, 0.12, x=0.0, y=0.78, z=-0.22)]),
    # Props of the content set.
    ("Fruits", "Orange", "Fruits", 1, "Common", "Orange", "Food",
     [ball("#F39C12", 0.9), ball("#4CAF50", 0.22, x=0.05, y=0.86, sy=0.07, sz=0.12)]),
    ("Fruits", "Grapes", "Fruits", 2, "Common", "Purple", "Food",
     [ball("#6C3483", 0.36, x=0.18, z=0.1), ball("#6C3483", 0.36, x=-0.18, z=0.1), ball("#7D3C98", 0.36, z=-0.2),
      ball("#7D3C98", 0.36, x=0.05, y=0.28, z=0.1), ball("#6C3483", 0.36, x=-0.1, y=0.28, z=-0.1), ball("#8E44AD", 0.36, y=0.52),
      cyl("#6B4226", 0.05, 0.2, y=0.82)]),
    ("Fruits", "Pineapple", "Fruits", 4, "Rare", "Yellow", "Food",
     [caps("#D4A017", 0.6, 0.8), cone("#2E7D32", 0.3, 0.45, y=0.72), cone("#388E3C", 0.22, 0.4, x=0.1, y=0.7, z=0.05),
      cone("#388E3C", 0.22, 0.4, x=-0.1, y=0.7, z=-0.05)]),
    ("Vegetables", "Tomato", "Vegetables", 1, "Common", "Red", "Food",
     [ball("#E53935", 0.9, sy=0.75), cyl("#2E7D32", 0.3, 0.04, y=0.72), cyl("#2E7D32", 0.05, 0.12, y=0.74)]),
    ("Vegetables", "Cabbage", "Vegetables", 4, "Common", "Green", "Food",
     [ball("#7CB342", 1.0, sy=0.85), ball("#9CCC65", 0.75, x=0.05, y=0.2, sy=0.7), ball("#C5E1A5", 0.4, y=0.5)]),
    ("FastFood", "Donut", "FastFood", 1, "Common", "Pink", "Food",
     [cyl("#D9A35A", 1.0, 0.25), cyl("#F48FB1", 0.92, 0.08, y=0.22), cyl("#3E2723", 0.3, 0.34),
      box(WHITE, 0.12, 0.03, 0.03, x=0.3, y=0.3), box("#64B5F6", 0.03, 0.03, 0.12, x=-0.25, y=0.3, z=0.15),
      box("#FFD54F", 0.12, 0.03, 0.03, z=-0.3, y=0.3)]),
    ("FastFood", "Soda", "FastFood", 2, "Common", "Red", "Food",
     [cyl("#C62828", 0.55, 0.9), cyl(WHITE, 0.56, 0.18, y=0.4), cyl(STEEL, 0.5, 0.06, y=0.9)]),
    ("Toy", "Block", "Toy", 1, "Common", "Green", "Toy",
     [box("#43A047", 0.8, 0.8, 0.8), box("#FFEB3B", 0.5, 0.02, 0.5, y=0.8), box("#E53935", 0.02, 0.5, 0.5, x=0.4, y=0.15)]),
    ("Toy", "Robot", "Toy", 5, "Rare", "Grey", "Toy",
     [box("#90A4AE", 0.45, 0.4, 0.6, y=0.3), box("#78909C", 0.35, 0.3, 0.4, y=0.72), ball("#4DD0E1", 0.09, x=0.18, y=0.84, z=0.1),
      ball("#4DD0E1", 0.09, x=0.18, y=0.84, z=-0.1), cyl(DARK, 0.03, 0.15, y=1.02), ball("#E53935", 0.08, y=1.15),
      box("#607D8B", 0.12, 0.3, 0.12, y=0.35, z=0.38), box("#607D8B", 0.12, 0.3, 0.12, y=0.35, z=-0.38),
      box("#546E7A", 0.16, 0.3, 0.16, z=0.15), box("#546E7A", 0.16, 0.3, 0.16, z=-0.15)]),
    ("Stationaries", "Book", "Stationaries", 3, "Common", "Blue", "Office",
     [box("#1565C0", 0.72, 0.14, 1.0), box("#FFF8E1", 0.68, 0.1, 0.94, x=0.03, y=0.02), box("#C62828", 0.66, 0.12, 0.9, y=0.14, rot=(0, 12, 0)),
      box("#FFF8E1", 0.62, 0.08, 0.86, x=0.03, y=0.16, rot=(0, 12, 0))]),
    ("Stationaries", "Stapler", "Stationaries", 2, "Common", "Black", "Office",
     [box("#263238", 1.0, 0.1, 0.3), box("#D32F2F", 0.9, 0.14, 0.26, x=0.03, y=0.1), box(STEEL, 0.2, 0.05, 0.22, x=0.38, y=0.24)]),
    ("Cosmetics", "Soap", "Cosmetics", 1, "Common", "White", "Beauty",
     [box("#F5F5F5", 0.9, 0.3, 0.6), ball("#E1F5FE", 0.2, x=0.2, y=0.28), ball("#E1F5FE", 0.14, x=-0.15, y=0.28, z=0.12)]),
    ("Cosmetics", "Mirror", "Cosmetics", 3, "Rare", "Silver", "Beauty",
     [box("#F8BBD0", 0.5, 0.08, 0.4), ("Cylinder", (0.9, 0.1, 0.9), (0, 0.55, 0), "#F48FB1", (90, 0, 0)),
      ("Cylinder", (0.78, 0.12, 0.78), (0, 0.55, 0), "#E1F5FE", (90, 0, 0))]),
    ("MeatAndSeaFood", "Fish", "MeatAndSeaFood", 2, "Common", "Blue", "Food",
     [ball("#4FC3F7", 0.8, x=0.05, sy=0.35, sz=0.28), lying("Cone", "#0288D1", 0.3, 0.3, x=-0.4, y=0.02, tilt=-90),
      ball(WHITE, 0.1, x=0.32, y=0.18, z=0.1), ball("#1B1B1B", 0.05, x=0.35, y=0.2, z=0.13)]),
    ("MeatAndSeaFood", "Steak", "MeatAndSeaFood", 3, "Common", "Red", "Food",
     [cyl("#FFF3E0", 1.0, 0.16, dz=0.72), cyl("#B71C1C", 0.9, 0.2, dz=0.62), lying("Cylinder", WHITE, 0.1, 0.5, y=0.2)]),
    ("MeatAndSeaFood", "Shrimp", "MeatAndSeaFood", 1, "Common", "Orange", "Food",
     [lying("Capsule", "#FF8A65", 0.3, 0.45, x=0.18, tilt=80), lying("Capsule", "#FF7043", 0.26, 0.4, x=-0.1, y=0.05, yaw=40),
      lying("Cone", "#F4511E", 0.22, 0.25, x=-0.35, y=0.05, yaw=80)]),
    ("BoxedProducts", "Cereal", "BoxedProducts", 3, "Common", "Yellow", "Food",
     [box("#FBC02D", 0.35, 1.0, 0.75), box("#E53935", 0.02, 0.4, 0.55, x=0.18, y=0.45), ball("#8D6E63", 0.2, x=0.19, y=0.15, sx=0.04)]),
    ("BoxedProducts", "Parcel", "BoxedProducts", 4, "Common", "Brown", "Box",
     [box("#C8A27A", 0.9, 0.7, 0.9), box("#8D6E63", 0.92, 0.02, 0.18, y=0.7), box("#8D6E63", 0.18, 0.02, 0.92, y=0.7),
      box(WHITE, 0.02, 0.2, 0.3, x=0.45, y=0.3)]),
    ("Mart", "Bottle", "Mart", 2, "Common", "Green", "Food",
     [cyl("#2E7D32", 0.45, 0.6), cone("#2E7D32", 0.45, 0.25, y=0.6), cyl("#2E7D32", 0.16, 0.15, y=0.8),
      cyl("#FFCA28", 0.18, 0.06, y=0.95), cyl("#FFF8E1", 0.46, 0.2, y=0.2)]),
    ("Mart", "Milk", "Mart", 2, "Common", "White", "Food",
     [box("#FAFAFA", 0.55, 0.75, 0.55), box("#1E88E5", 0.56, 0.25, 0.56, y=0.25),
      box("#FAFAFA", 0.39, 0.39, 0.55, y=0.55, rot=(0, 0, 45)), box("#1E88E5", 0.1, 0.1, 0.2, x=0.0, y=0.92)]),
    ("Obstacles", "Crate", "Obstacles", 8, "Common", "Brown", "Obstacle",
     [box("#A1724E", 1.0, 1.0, 1.0), box("#7A5230", 1.02, 0.12, 1.02, y=0.0), box("#7A5230", 1.02, 0.12, 1.02, y=0.88),
      box("#7A5230", 0.12, 1.0, 1.02, x=0.45), box("#7A5230", 0.12, 1.0, 1.02, x=-0.45)]),
    ("Obstacles", "Barrel", "Obstacles", 7, "Common", "Brown", "Obstacle",
     [cyl("#8D5A3B", 0.9, 1.2), cyl("#4E342E", 0.93, 0.07, y=0.15), cyl("#4E342E", 0.93, 0.07, y=0.98), cyl("#A1887F", 0.8, 0.02, y=1.2)]),
    # Town and home: the larger things the grown hole swallows, shared by every theme.
    ("Town", "TrafficCone", "Town", 2, "Common", "Orange", "Street",
     [box(DARK, 0.8, 0.08, 0.8), cone("#FF6F00", 0.6, 1.0, y=0.08), cyl(WHITE, 0.38, 0.12, y=0.45)]),
    ("Town", "Hydrant", "Town", 2, "Common", "Red", "Street",
     [cyl("#B71C1C", 0.5, 0.12), cyl("#D32F2F", 0.4, 0.6, y=0.12), ball("#D32F2F", 0.4, y=0.52),
      lying("Cylinder", "#B71C1C", 0.16, 0.7, y=0.34), cyl(STEEL, 0.1, 0.1, y=0.9)]),
    ("Town", "TrashBin", "Town", 3, "Common", "Grey", "Street",
     [cyl("#607D8B", 0.75, 1.0), cyl("#455A64", 0.82, 0.08, y=1.0), box(DARK, 0.3, 0.06, 0.06, y=1.08)]),
    ("Town", "Bush", "Town", 3, "Common", "Green", "Park",
     [ball("#3E8E41", 0.7, x=0.15, sy=0.6), ball("#4CAF50", 0.65, x=-0.2, z=0.12, sy=0.55), ball("#43A047", 0.6, z=-0.2, sy=0.6),
      ball("#66BB6A", 0.45, y=0.3)]),
    ("Town", "Bench", "Town", 4, "Common", "Brown", "Park",
     [box(WOOD, 1.0, 0.08, 0.36, y=0.36), box(WOOD, 1.0, 0.26, 0.06, y=0.48, z=-0.18), box(DARK, 0.06, 0.36, 0.06, x=0.44, z=0.14),
      box(DARK, 0.06, 0.36, 0.06, x=-0.44, z=0.14), box(DARK, 0.06, 0.74, 0.06, x=0.44, z=-0.16),
      box(DARK, 0.06, 0.74, 0.06, x=-0.44, z=-0.16)]),
    ("Town", "Mailbox", "Town", 3, "Common", "Blue", "Street",
     [box(DARK, 0.12, 0.6, 0.12), box("#1E63B5", 0.45, 0.4, 0.6, y=0.6), lying("Cylinder", "#1E63B5", 0.45, 0.6, y=0.78, yaw=90),
      box(WHITE, 0.02, 0.06, 0.3, x=0.23, y=0.85)]),
    ("Town", "LampPost", "Town", 5, "Common", "Black", "Street",
     [cyl(DARK, 0.3, 0.15), cyl("#37474F", 0.08, 1.6, y=0.15), box("#37474F", 0.35, 0.05, 0.05, x=0.15, y=1.7),
      ball("#FFF59D", 0.2, x=0.3, y=1.58), cone("#263238", 0.3, 0.14, x=0.3, y=1.72)]),
    ("Town", "Tree", "Town", 6, "Common", "Green", "Park",
     [cyl("#6D4C41", 0.16, 0.6), ball("#2E7D32", 0.9, y=0.45, sy=0.8), ball("#388E3C", 0.6, x=0.2, y=0.8, z=0.1),
      ball("#43A047", 0.55, x=-0.2, y=0.75, z=-0.12)]),
    ("Town", "Pine", "Town", 6, "Common", "Green", "Park",
     [cyl("#5D4037", 0.14, 0.35), cone("#1B5E20", 0.9, 0.7, y=0.3), cone("#2E7D32", 0.7, 0.6, y=0.65), cone("#388E3C", 0.45, 0.5, y=1.0)]),
    ("Town", "Fountain", "Town", 8, "Rare", "Grey", "Park",
     [cyl("#B0BEC5", 1.0, 0.25), cyl("#4FC3F7", 0.85, 0.04, y=0.22), cyl("#90A4AE", 0.18, 0.5, y=0.25),
      cyl("#B0BEC5", 0.45, 0.08, y=0.7), ball("#81D4FA", 0.2, y=0.78)]),
    ("Town", "Car", "Town", 7, "Common", "Red", "Vehicle", car("#E53935")),
    ("Town", "Taxi", "Town", 7, "Common", "Yellow", "Vehicle", car("#FBC02D") + [box(DARK, 0.12, 0.07, 0.2, x=-0.05, y=0.61)]),
    ("Town", "Van", "Town", 8, "Common", "White", "Vehicle",
     [box("#ECEFF1", 1.0, 0.55, 0.46, y=0.1), box(GLASS, 0.14, 0.22, 0.44, x=0.43, y=0.36), box("#1E88E5", 0.7, 0.08, 0.47, x=-0.1, y=0.3),
      wheel(0.32, 0.22), wheel(0.32, -0.22), wheel(-0.32, 0.22), wheel(-0.32, -0.22)]),
    ("Town", "Bus", "Town", 9, "Common", "Orange", "Vehicle",
     [box("#FB8C00", 1.0, 0.38, 0.3, y=0.05), box(GLASS, 0.94, 0.1, 0.31, y=0.26), box(WHITE, 1.0, 0.03, 0.3, y=0.43),
      wheel(0.35, 0.14, d=0.14, w=0.05), wheel(0.35, -0.14, d=0.14, w=0.05), wheel(-0.35, 0.14, d=0.14, w=0.05),
      wheel(-0.35, -0.14, d=0.14, w=0.05)]),
    ("Town", "House", "Town", 10, "Common", "Cream", "Building",
     [box("#FFE0B2", 0.9, 0.55, 0.7), box("#C62828", 0.95, 0.06, 0.48, y=0.66, z=0.17, rot=(35, 0, 0)),
      box("#C62828", 0.95, 0.06, 0.48, y=0.66, z=-0.17, rot=(-35, 0, 0)), box("#6D4C41", 0.02, 0.3, 0.14, x=0.45),
      box("#90CAF9", 0.02, 0.14, 0.14, x=0.45, y=0.3, z=0.22), box("#90CAF9", 0.02, 0.14, 0.14, x=0.45, y=0.3, z=-0.22),
      box("#8D6E63", 0.1, 0.3, 0.1, x=-0.25, y=0.6, z=0.15)]),
    ("Town", "Tower", "Town", 11, "Rare", "Grey", "Building",
     [box("#B0BEC5", 0.8, 1.6, 0.8), box(GLASS, 0.82, 0.18, 0.82, y=0.3), box(GLASS, 0.82, 0.18, 0.82, y=0.65),
      box(GLASS, 0.82, 0.18, 0.82, y=1.0), box(GLASS, 0.82, 0.18, 0.82, y=1.35), box("#78909C", 0.3, 0.15, 0.3, y=1.6)]),
    ("Home", "Chair", "Home", 3, "Common", "Brown", "Furniture",
     [box(WOOD, 0.6, 0.08, 0.6, y=0.45), box(WOOD, 0.08, 0.5, 0.6, x=-0.26, y=0.53), box("#6D4C41", 0.07, 0.45, 0.07, x=0.25, z=0.25),
      box("#6D4C41", 0.07, 0.45, 0.07, x=0.25, z=-0.25), box("#6D4C41", 0.07, 0.45, 0.07, x=-0.25, z=0.25),
      box("#6D4C41", 0.07, 0.45, 0.07, x=-0.25, z=-0.25)]),
    ("Home", "Table", "Home", 5, "Common", "Brown", "Furniture",
     [box(WOOD, 1.0, 0.07, 0.7, y=0.45), box("#6D4C41", 0.07, 0.45, 0.07, x=0.44, z=0.3), box("#6D4C41", 0.07, 0.45, 0.07, x=0.44, z=-0.3),
      box("#6D4C41", 0.07, 0.45, 0.07, x=-0.44, z=0.3), box("#6D4C41", 0.07, 0.45, 0.07, x=-0.44, z=-0.3),
      cyl(WHITE, 0.16, 0.02, x=0.2, y=0.52), cyl("#E53935", 0.1, 0.12, x=-0.2, y=0.52)]),
    ("Home", "Sofa", "Home", 6, "Common", "Teal", "Furniture",
     [box("#26A69A", 1.0, 0.25, 0.5, y=0.05), box("#00897B", 1.0, 0.35, 0.14, y=0.05, z=-0.2),
      box("#00897B", 0.12, 0.4, 0.5, x=0.45, y=0.05), box("#00897B", 0.12, 0.4, 0.5, x=-0.45, y=0.05),
      box("#80CBC4", 0.36, 0.06, 0.34, x=0.19, y=0.3), box("#80CBC4", 0.36, 0.06, 0.34, x=-0.19, y=0.3)]),
    ("Home", "Fridge", "Home", 6, "Common", "White", "Furniture",
     [box("#ECEFF1", 0.45, 1.1, 0.45), box("#CFD8DC", 0.01, 0.02, 0.45, x=0.23, y=0.72), box(STEEL, 0.03, 0.25, 0.03, x=0.24, y=0.8, z=0.15),
      box(STEEL, 0.03, 0.3, 0.03, x=0.24, y=0.3, z=0.15)]),
    ("Home", "Bed", "Home", 7, "Common", "Blue", "Furniture",
     [box(WOOD, 1.0, 0.2, 0.7, y=0.05), box(WHITE, 0.95, 0.12, 0.66, y=0.25), box("#3F51B5", 0.6, 0.13, 0.68, x=0.18, y=0.26),
      box(WHITE, 0.18, 0.08, 0.4, x=-0.36, y=0.37), box(WOOD, 0.06, 0.5, 0.7, x=-0.5)]),
]

# Hole size stages: radius, top speed, camera factor, price (half the next price is the income to reach it).
HOLE_STAGES = [{"holeRadius": r, "maxSpeed": v, "cameraOffsetMultiplier": c, "price": p}
               for r, v, c, p in [(1.3, 9, 1.0, 0), (1.7, 9.5, 1.1, 30), (2.2, 10, 1.25, 60), (2.8, 10.5, 1.4, 110),
                                  (3.5, 11, 1.6, 180), (4.3, 11.5, 1.8, 280), (5.2, 12, 2.0, 420),
                                  (6.2, 12.5, 2.3, 600), (7.4, 13, 2.6, 850), (8.8, 13.5, 3.0, 1200)]]

SPECIAL_KIND = {"Coin": 1, "Clock": 20, "Energy": 21, "Bomb": 666, "SpeedBoost": 22, "MagnifyingGlass": 23,
                "BlindMushroom": 667, "ReverseMushroom": 668}
# Pick-ups that carry the surround effect (a glow and sparkles), so a player tells them from the level's props.
SURROUND = {"SpeedBoost", "MagnifyingGlass", "BlindMushroom", "ReverseMushroom"}
# The 1-based level where a player first meets each pick-up and the sliding-door gate, and the later levels that
# hold one again (see the header).
SPECIAL_FROM = {"SpeedBoost": 7, "MagnifyingGlass": 9, "BlindMushroom": 12, "ReverseMushroom": 14}
SPECIAL_AGAIN = 10  # every tenth level after the first holds the pick-up again, further out
GATE_LEVELS = {11, 18, 27, 38, 47}
HOLDERS = set()
OBSTACLES = {"Crate", "Barrel"}


def prop_id(pack, pid):
    return pid if pack == "Special" else pack + "_" + pid


def vec(x, y, z):
    return {"x": round(x, 3), "y": round(y, 3), "z": round(z, 3)}


def models():
    out = []
    for pack, pid, theme, cost, _r, _c, _cat, parts in PROPS:
        f = SIZE[cost]
        mparts = []
        for shape, size, centre, color, rot in parts:
            part = {"shape": shape, "size": vec(*(v * f for v in size)), "offset": vec(*(v * f for v in centre)),
                    "color": color}
            if any(rot):
                part["rotation"] = vec(*rot)
            mparts.append(part)
        out.append({"name": prop_id(pack, pid), "kind": SPECIAL_KIND.get(pid, 0) if pack == "Special" else 0,
                    "mass": round(0.5 + cost * 0.5, 2), "holder": pid in HOLDERS, "obstacle": pid in OBSTACLES,
                    "surround": pack == "Special" and pid in SURROUND, "parts": mparts})
    # The weekly challenge's seasonal objects (one per theme of assets/Configs/Weekly/WeeklyThemes.json): collect
    # objects (kind 2), placed only by the weekly challenge.
    for pid, parts in WEEKLY_OBJECTS:
        mparts = []
        for shape, size, centre, color, rot in parts:
            part = {"shape": shape, "size": vec(*size), "offset": vec(*centre), "color": color}
            if any(rot):
                part["rotation"] = vec(*rot)
            mparts.append(part)
        out.append({"name": pid, "kind": 2, "mass": 1.5, "holder": False, "obstacle": False, "surround": False,
                    "parts": mparts})
    return {"models": out}


WEEKLY_OBJECTS = [  # standing discs like the coin, so they roll into the hole the same way
    ("WeeklyDonut", [("Cylinder", (1.0, 0.2, 1.0), (0, 0.5, 0), "#D9A35A", (90, 0, 0)),
                     ("Cylinder", (0.8, 0.24, 0.8), (0, 0.5, 0), "#FF8FB1", (90, 0, 0)),
                     ("Cylinder", (0.3, 0.28, 0.3), (0, 0.5, 0), "#3E2723", (90, 0, 0))]),
    ("WeeklyPineapple", [("Cylinder", (1.0, 0.2, 1.0), (0, 0.5, 0), "#F5B700", (90, 0, 0)),
                         ("Cylinder", (0.5, 0.24, 0.5), (0, 0.75, 0), "#3FA34D", (90, 0, 0))]),
    ("WeeklyDuck", [("Cylinder", (1.0, 0.2, 1.0), (0, 0.5, 0), "#FFD23F", (90, 0, 0)),
                    ("Cylinder", (0.3, 0.24, 0.3), (0.25, 0.6, 0), "#FF8C00", (90, 0, 0))]),
]


THEMES = [  # MapTheme value, name, main (land of shore tiles), top (shore banks), sea, ground materials (colour, weight)
    (1, "Grass", "#6DBE45", "#8BD25F", "#3FA7D6", [("#6DBE45", 3), ("#74C44B", 1)]),
    (2, "Bonus", "#F6C945", "#FFE082", "#7E57C2", [("#F6C945", 2), ("#FFD54F", 1)]),
    (3, "Ice", "#D6F0FA", "#FFFFFF", "#5DADE2", [("#D6F0FA", 3), ("#BFE6F5", 1)]),
    (4, "Water", "#7FB77E", "#A5D6A7", "#2E86C1", [("#7FB77E", 1)]),
    (5, "Desert", "#E9C46A", "#F4D58D", "#48A9A6", [("#E9C46A", 3), ("#DDB35B", 1)]),
    (6, "Mart", "#CFD8DC", "#ECEFF1", "#90A4AE", [("#CFD8DC", 1), ("#B0BEC5", 1)]),
    (7, "Mart2", "#D7CCC8", "#EFEBE9", "#A1887F", [("#D7CCC8", 1)]),
    (8, "Mart3", "#C5CAE9", "#E8EAF6", "#7986CB", [("#C5CAE9", 1)]),
    (9, "Mart4", "#B2DFDB", "#E0F2F1", "#4DB6AC", [("#B2DFDB", 1)]),
    (10, "Box", "#BCAAA4", "#D7CCC8", "#8D6E63", [("#BCAAA4", 2), ("#A1887F", 1)]),
    (11, "Vegetables", "#8BC34A", "#AED581", "#4FC3F7", [("#8BC34A", 2), ("#7CB342", 1)]),
    (12, "Sea", "#F0E0B0", "#FFF3D0", "#1E88E5", [("#F0E0B0", 1)]),
    (13, "FastFood", "#FFCC80", "#FFE0B2", "#EF5350", [("#FFCC80", 1)]),
    (14, "Toy", "#F48FB1", "#F8BBD0", "#4FC3F7", [("#F48FB1", 1), ("#CE93D8", 1)]),
    (15, "MeatAndSeaFood", "#FFAB91", "#FFCCBC", "#0288D1", [("#FFAB91", 1)]),
    (16, "Stationaries", "#FFF59D", "#FFF9C4", "#64B5F6", [("#FFF59D", 1)]),
    (17, "Cosmetics", "#E1BEE7", "#F3E5F5", "#BA68C8", [("#E1BEE7", 1)]),
]


def darker(color, k=0.72):
    """The colour of a shore bank: the land's own, in shade."""
    r, g, b = (int(color[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % (int(r * k), int(g * k * 0.96), int(b * k * 0.85))


def material(name, color):
    return {"name": name, "color": color}


def defines():
    props = [{"uniqueID": prop_id(p[0], p[1]), "themeName": p[2], "prefab": "Props/" + prop_id(p[0], p[1]),
              "cost": p[3], "assetPrefab": "Props/" + prop_id(p[0], p[1])} for p in PROPS]
    containers = []
    for value, name, main, top, sea, ground in THEMES:
        containers.append({"MapTheme": value, "MainThemeMaterial": material(name + " Main", main),
                           "TopThemeMaterial": material(name + " Top", darker(main)),
                           "SeaThemeMaterial": material(name + " Sea", sea),
                           "GroundThemeMaterials": [{"material": material("%s Ground %d" % (name, i), c),
                                                     "proportion": w} for i, (c, w) in enumerate(ground)]})
    return {"themeDatabase": [{"mapThemeContainers": containers}], "props": props}


# Game modes and the pack their goal props come from.
MODE_PACK = [(0, "Fruits"), (2, "Vegetables"), (4, "FastFood"), (3, "Toy"), (5, "Mart"), (9, "BoxedProducts"),
             (11, "Vegetables"), (12, "MeatAndSeaFood"), (13, "FastFood"), (14, "Toy"), (15, "MeatAndSeaFood"),
             (16, "Stationaries"), (17, "Cosmetics"), (6, "Mart"), (7, "Mart"), (8, "Mart"), (0, "Toy")]


def pack_props(pack, max_cost, min_cost=1):
    return [prop_id(p[0], p[1]) for p in PROPS if p[0] == pack and min_cost <= p[3] <= max_cost]


def cost_of(pid):
    for p in PROPS:
        if prop_id(p[0], p[1]) == pid:
            return p[3]
    return 1


class Layout:
    """Placements kept apart from one another and from the hole's spawn point."""

    def __init__(self, rng):
        self.rng = rng
        self.taken = []  # (x, z, radius)

    def free(self, x, z, r):
        if math.hypot(x, z) < 3.0 + r:
            return False
        return all(math.hypot(x - tx, z - tz) >= r + tr + 0.15 for tx, tz, tr in self.taken)

    def put(self, pid, x, z, yaw, out):
        r = SIZE[cost_of(pid)] * 0.5
        if not self.free(x, z, r):
            return False
        self.taken.append((x, z, r))
        out.append({"propUniqueID": pid, "position": vec(x, 0.02, z), "rotation": vec(0, yaw % 360, 0),
                    "scale": vec(1, 1, 1)})
        return True

    def grid(self, pid, rows, cols, cx, cz, angle, out, gap=1.3, limit=None):
        """A neat block of rows, the way shelves and market stalls are laid out; answers how many were placed."""
        step = SIZE[cost_of(pid)] * gap
        ca, sa = math.cos(angle), math.sin(angle)
        placed = 0
        for i in range(rows):
            for j in range(cols):
                if limit is not None and placed >= limit:
                    return placed
                u, v = (j - (cols - 1) / 2) * step, (i - (rows - 1) / 2) * step
                x, z = cx + u * ca - v * sa, cz + u * sa + v * ca
                yaw = -math.degrees(angle) + self.rng.uniform(-6, 6)
                placed += self.put(pid, x, z, yaw, out)
        return placed

    def line(self, pid, n, cx, cz, angle, out, gap=1.6):
        """A row along a street (cars parked, trees lining a path)."""
        return self.grid(pid, 1, n, cx, cz, angle, out, gap)

    def ring(self, pid, n, cx, cz, radius, out):
        placed = 0
        for k in range(n):
            a = 2 * math.pi * k / n
            placed += self.put(pid, cx + radius * math.cos(a), cz + radius * math.sin(a), -math.degrees(a) + 90, out)
        return placed


def prop_target(index):
    """How many props a level holds: 60 to 120 over the first levels, then 200 to 600."""
    if index < 5:
        return 60 + index * 15
    if index < 12:
        return 130 + (index - 5) * 12
    return min(600, 200 + (index - 12) * 9)


# The larger things of each setting, by cost class, that the growing hole moves on to.
GROWTH = {
    "street": ["Town_TrafficCone", "Town_Hydrant", "Town_TrashBin", "Town_Mailbox", "Town_Bench", "Town_LampPost",
               "Town_Car", "Town_Taxi", "Town_Van", "Town_Bus", "Town_House", "Town_Tower"],
    "park": ["Town_Bush", "Town_Bench", "Town_TrashBin", "Town_LampPost", "Town_Tree", "Town_Pine", "Town_Fountain",
             "Town_Car", "Town_Bus", "Town_House"],
    "home": ["Home_Chair", "Town_TrashBin", "Home_Table", "Home_Sofa", "Home_Fridge", "Home_Bed", "Obstacles_Barrel",
             "Obstacles_Crate", "Town_Van", "Town_House", "Town_Tower"],
}
SETTING = {"Fruits": "park", "Vegetables": "park", "Toy": "park", "FastFood": "street", "MeatAndSeaFood": "street",
           "Mart": "home", "BoxedProducts": "home", "Stationaries": "home", "Cosmetics": "home"}


def ring_point(rng, r_min, r_max):
    a = rng.uniform(0, 2 * math.pi)
    d = rng.uniform(r_min, r_max)
    return math.cos(a) * d, math.sin(a) * d, a


def tour_seconds(goal_positions, speed=9.0):
    """Time a player needs to visit every goal prop, nearest first, from the spawn point."""
    left = list(goal_positions)
    x, z, dist = 0.0, 0.0, 0.0
    while left:
        k = min(range(len(left)), key=lambda i: math.hypot(left[i][0] - x, left[i][1] - z))
        nx, nz = left.pop(k)
        dist += math.hypot(nx - x, nz - z)
        x, z = nx, nz
    return dist / speed


# Levels laid out again from another seed (0-based index -> offset) after a play check found them wanting.
RESEED = {43: 1, 44: 2, 45: 1, 48: 1, 52: 1, 60: 1}


def make_level(index, rng):
    mode, pack = MODE_PACK[0] if index < 8 else MODE_PACK[(index - 8) % len(MODE_PACK)]
    difficulty = 0
    if index >= 10 and index % 10 == 9:
        difficulty = 2
    elif index >= 5 and index % 5 == 4:
        difficulty = 1
    n_goals = 1 if index < 3 else (2 if index < 15 else 3)
    small = pack_props(pack, 3) or pack_props("Fruits", 3)
    rng.shuffle(small)
    goals = small[:n_goals]
    if len(goals) < n_goals:
        goals += [g for g in pack_props("Toy", 2) if g not in goals][: n_goals - len(goals)]
    target = max(60 if index < 12 else 200, int(prop_target(index) * rng.uniform(0.93, 1.0)))
    lay = Layout(rng)
    props = []
    # The area grows with the number of props: about one prop per 5 square metres near the middle.
    reach = 8 + math.sqrt(target) * 1.15

    # Goal props: a few tidy blocks not far from the start, so the cards can be cleared on the first stages.
    goal_counts = {}
    for gi, g in enumerate(goals):
        count = 5 + min(index // 3, 12) + rng.randint(0, 2)
        blocks = 1 if count < 8 else 2
        placed = 0
        for b in range(blocks):
            want = count - placed if b == blocks - 1 else count // blocks
            for attempt in range(20):
                x, z, a = ring_point(rng, 6, min(reach * 0.6, 24))
                if gi == 0 and b == 0 and attempt == 0:
                    x, z, a = 0.0, 7.5, 0.0  # the first goals lie straight ahead of the start
                side = max(2, int(math.ceil(math.sqrt(want))))
                got = lay.grid(g, side, side, x, z, a, props, gap=1.35, limit=want)
                if got:
                    placed += got
                    break
        goal_counts[g] = placed

    # Small things of the theme close in, medium further out, the setting's big things at the edge.
    theme_small = [p for p in pack_props(pack, 3) if p not in goals] or pack_props("Fruits", 3)
    theme_medium = pack_props(pack, 6, 4) or pack_props("Toy", 6, 4)
    growth = GROWTH[SETTING.get(pack, "street")]
    while len(props) < target:
        r = len(props) / max(1, target)
        if r < 0.45:
            pid = rng.choice(theme_small)
            x, z, a = ring_point(rng, 4, reach * 0.55)
            side = rng.randint(2, 4)
            lay.grid(pid, side, rng.randint(2, 5), x, z, a, props, limit=target - len(props))
        elif r < 0.7:
            pid = rng.choice(theme_medium + growth[:3])
            x, z, a = ring_point(rng, reach * 0.3, reach * 0.8)
            lay.grid(pid, rng.randint(1, 3), rng.randint(2, 4), x, z, a, props, gap=1.25, limit=target - len(props))
        else:
            # Later levels reach further up the ladder of big things.
            top = min(len(growth), 5 + index // 4)
            pid = rng.choice(growth[2:top] or growth)
            x, z, a = ring_point(rng, reach * 0.5, reach)
            if cost_of(pid) >= 9:
                lay.put(pid, x, z, rng.uniform(0, 360), props)
            elif rng.random() < 0.5:
                lay.line(pid, rng.randint(2, 5), x, z, a + math.pi / 2, props)
            else:
                lay.ring(pid, rng.randint(4, 7), x, z, SIZE[cost_of(pid)] * 1.6, props)
        reach += 0.02  # a crowded level spreads a little further
    props = props[:target]
    goal_counts = {g: sum(1 for p in props if p["propUniqueID"] == g) for g in goals}

    special = []
    if index >= 4 and index % 4 == 0:
        coins = []
        x, z, a = ring_point(rng, 6, 12)
        lay.grid("Coin", 1, 3, x, z, a, coins)
        special += [dict(c, scaleSize=vec(1, 1, 1)) for c in coins]
    bomb_number = 0
    if difficulty > 0 and index >= 20:
        bomb_number = 1 + index % 2
        bombs = []
        for _ in range(10):
            x, z, a = ring_point(rng, reach * 0.5, reach * 0.8)
            if lay.put("Bomb", x, z, 0, bombs):
                break
        special += [dict(b, scaleSize=vec(1, 1, 1)) for b in bombs]

    # Pick-ups: on its first level one lies between the start and the first goals, where every player (and the
    # level bot) drives over it; on the later levels it lies further out, to be found. Placed without the level's
    # random draws, so the rest of the layout stays as it was.
    for pid, first in SPECIAL_FROM.items():
        number = index + 1
        if number < first or (number - first) % SPECIAL_AGAIN:
            continue
        spots = [(0.0, 3.9), (1.2, 3.7), (-1.2, 3.7), (0.0, 3.55), (0.9, 3.45), (-0.9, 3.45),
                                                    (2.1, 2.9), (-2.1, 2.9), (0.0, 4.6)] if number == first else \
            [(math.cos(a) * reach * 0.45, math.sin(a) * reach * 0.45) for a in (0.8, 2.4, 4.0, 5.6)]
        picked = []
        for x, z in spots:
            if lay.put(pid, x, z, 0, picked):
                break
        special += [dict(p, scaleSize=vec(1, 1, 1)) for p in picked]
    # A sliding-door gate just behind the start: it opens as the hole sets off. Props under it make way.
    tunnels = []
    if index + 1 in GATE_LEVELS:
        gz = -4.6
        props = [p for p in props if p["propUniqueID"] in goal_counts or not (
            abs(p["position"]["x"]) < 2.6 and abs(p["position"]["z"] - gz) < 1.2)]
        goal_counts = {g: sum(1 for p in props if p["propUniqueID"] == g) for g in goals}
        tunnels.append(vec(0, 0, gz))

    # The clock (see the header): three times the nearest-first tour of the goal props at the first stage's speed
    # (a tenth of a second per goal prop added) and 20 s more, at least a minute.
    goal_positions = [(p["position"]["x"], p["position"]["z"]) for p in props if p["propUniqueID"] in goal_counts]
    need = tour_seconds(goal_positions) + len(goal_positions) * 0.1
    timer = int(math.ceil((need * 3 + 20) / 5.0)) * 5 + (15 if difficulty else 0)
    return {"IsLag": False, "themeName": pack, "timer": float(max(60, timer)), "bombNumber": bomb_number,
            "levelDifficulty": difficulty, "gameMode": mode, "goalsUniqueIDs": goals,
            "goalMechanicTypes": [1 if (index >= 25 and i == 1) else 0 for i in range(len(goals))],
            "props": props, "specialProps": special, **({"tunnels": tunnels} if tunnels else {})}


def place_cluster(rng, pid, n, centre, spread, out, taken):
    gap = SIZE[cost_of(pid)] + 0.4
    tries = 0
    while n > 0 and tries < 400:
        tries += 1
        x = centre[0] + rng.uniform(-spread, spread)
        z = centre[1] + rng.uniform(-spread, spread)
        if math.hypot(x, z) < 3.5:
            continue
        if any(math.hypot(x - tx, z - tz) < (gap + tg) / 2 + 0.1 for tx, tz, tg in taken):
            continue
        taken.append((x, z, gap))
        out.append({"propUniqueID": pid, "position": vec(x, 0.02, z), "rotation": vec(0, rng.uniform(0, 360), 0),
                    "scale": vec(1, 1, 1)})
        n -= 1


def make_bonus(index, rng):
    props, taken, special = [], [], []
    for k in range(4):
        coins = []
        angle = k * math.pi / 2 + rng.uniform(-0.3, 0.3)
        place_cluster(rng, "Coin", 5, (math.cos(angle) * 9, math.sin(angle) * 9), 3.0, coins, taken)
        special += [dict(c, scaleSize=vec(1, 1, 1)) for c in coins]
    for pid in ("Fruits_Apple", "Toy_Ball", "FastFood_Donut"):
        place_cluster(rng, pid, 4, (rng.uniform(-12, 12), rng.uniform(-12, 12)), 3.0, props, taken)
    return {"IsLag": False, "themeName": "Bonus", "timer": 30.0, "bombNumber": 0, "levelDifficulty": 3,
            "gameMode": 1, "goalsUniqueIDs": ["Coin"], "goalMechanicTypes": [0], "props": props, "specialProps": special}


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", newline="\n") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def designer_levels():
    path = os.path.join(ROOT, "GameAssets", "LevelDatabase.json")
    try:
        with open(path) as f:
            current = json.load(f).get("levels", [])
    except (OSError, ValueError):
        return {}
    kept = {i: l for i, l in enumerate(current) if isinstance(l, dict) and l.get("designEdited") is True}
    for i in sorted(kept):
        print("make_levels: level %d was edited by a designer, kept" % (i + 1))
    return kept


def main():
    # Each level draws from its own seed, so retuning one level leaves the others as they are.
    levels = [make_level(i, random.Random(20261226 + 7919 * i + RESEED.get(i, 0))) for i in range(64)]
    # A level a designer saved with the level-design program carries "designEdited": it is kept as it stands.
    for i, kept in designer_levels().items():
        if i < len(levels):
            levels[i] = kept
    rng = random.Random(20261226)
    bonus = [make_bonus(i, rng) for i in range(3)]
    write("GameAssets/PropModels.json", models())
    write("GameAssets/GameDefinesData.json", defines())
    with open(os.path.join(ROOT, "GameAssets", "LevelDatabase.json"), "w", newline="\n") as f:
        compact = lambda v: json.dumps(v, separators=(",", ":"))
        f.write('{"levels":[\n' + ",\n".join(compact(l) for l in levels) + '],\n"bonusLevels":[\n' +
                ",\n".join(compact(l) for l in bonus) + '],\n"themes":' + compact(sorted({p[2] for p in PROPS})) +
                "}\n")
    write("GameAssets/HoleStages.json", {"transitionDuration": 0.4, "stages": HOLE_STAGES,
                                         "gravity": [30, 34, 38, 42, 46, 50, 54, 58, 62, 66]})
    with open(os.path.join(ROOT, "Configs", "ConfigProps.txt"), "w", newline="\n") as f:
        f.write("PackID,ID,Rarity,Color,Category,SpecialObjectType\n")
        for pack, pid, _t, _c, rarity, color, cat, _p in PROPS:
            f.write("%s,%s,%s,%s,%s,%d\n" % (pack, pid, rarity, color, cat, SPECIAL_KIND.get(pid, 0) if pack == "Special" else 0))


if __name__ == "__main__":
    main()
