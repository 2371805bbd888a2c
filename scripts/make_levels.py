#!/usr/bin/env python3
"""Writes the gameplay content: the prop models (primitive parts), the definitions asset (props and map themes),
the level database (main sequence and bonus levels) and the prop rows of the CSV prop table.

Run from the repository root: python3 scripts/make_levels.py. The output is deterministic."""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# Cost class -> footprint (metres across); classes 1 to 11 key the income and coin tables.
SIZE = {1: 0.5, 2: 0.7, 3: 0.9, 4: 1.2, 5: 1.5, 6: 1.8, 7: 2.2, 8: 2.6, 9: 3.0, 10: 3.5, 11: 4.0}

# (pack, id, theme, cost, rarity, colour name, category, parts); parts are (shape, sx, sy, sz, ox, oy, oz, colour)
# in units of the footprint; y offsets are added to half the part's height so models stand on the ground.
def sphere(c, s=1.0, oy=0.0): return ("Sphere", s, s, s, 0, oy, 0, c)
def box(c, sx=1.0, sy=1.0, sz=1.0, ox=0.0, oy=0.0, oz=0.0): return ("Box", sx, sy, sz, ox, oy, oz, c)
def cyl(c, s=1.0, h=1.0, oy=0.0): return ("Cylinder", s, h, s, 0, oy, 0, c)
def cone(c, s=1.0, h=1.0, oy=0.0): return ("Cone", s, h, s, 0, oy, 0, c)
def caps(c, s=1.0, h=1.0, oy=0.0): return ("Capsule", s, h, s, 0, oy, 0, c)

PROPS = [
    # Existing rows of the CSV table keep their order.
    ("Fruits", "Apple", "Fruits", 1, "Common", "Red", "Food", [sphere("#D8342C"), cyl("#6B4226", 0.12, 0.3, 0.55)]),
    ("Fruits", "Banana", "Fruits", 2, "Common", "Yellow", "Food", [caps("#F2D33B", 0.35, 1.0)]),
    ("Fruits", "Watermelon", "Fruits", 5, "Rare", "Green", "Food", [sphere("#2E8B3A")]),
    ("Vegetables", "Carrot", "Vegetables", 2, "Common", "Orange", "Food", [cone("#F07F1A", 0.5, 1.0), cyl("#3D9A3A", 0.2, 0.3, 0.6)]),
    ("Vegetables", "Broccoli", "Vegetables", 3, "Common", "Green", "Food", [cyl("#9BC36B", 0.3, 0.5), sphere("#2F7D32", 0.9, 0.5)]),
    ("Vegetables", "Pumpkin", "Vegetables", 6, "Rare", "Orange", "Food", [sphere("#E8731C"), cyl("#4E6B2A", 0.12, 0.25, 0.55)]),
    ("FastFood", "Burger", "FastFood", 3, "Common", "Brown", "Food", [cyl("#C98B3C", 1.0, 0.3), cyl("#5A2E12", 1.0, 0.25, 0.28), cyl("#D9A35A", 1.0, 0.35, 0.58)]),
    ("FastFood", "Fries", "FastFood", 2, "Common", "Yellow", "Food", [box("#D62828", 0.8, 0.8, 0.5), box("#F5C542", 0.7, 0.5, 0.4, 0, 0.6)]),
    ("FastFood", "Pizza", "FastFood", 4, "Rare", "Red", "Food", [cyl("#E5A442", 1.0, 0.3), cyl("#C9332B", 0.85, 0.05, 0.3)]),
    ("Toy", "Ball", "Toy", 2, "Common", "Blue", "Toy", [sphere("#2F6FD6")]),
    ("Toy", "TeddyBear", "Toy", 4, "Rare", "Brown", "Toy", [sphere("#8B5A2B", 0.8), sphere("#8B5A2B", 0.55, 0.65)]),
    ("Toy", "RubberDuck", "Toy", 1, "Common", "Yellow", "Toy", [sphere("#F7D21E", 0.8), sphere("#F7D21E", 0.5, 0.5)]),
    ("Stationaries", "Pencil", "Stationaries", 1, "Common", "Yellow", "Office", [box("#F2C500", 0.25, 0.25, 1.0)]),
    ("Stationaries", "Eraser", "Stationaries", 1, "Common", "Pink", "Office", [box("#F29BB6", 0.8, 0.4, 0.5)]),
    ("Cosmetics", "Lipstick", "Cosmetics", 1, "Rare", "Red", "Beauty", [cyl("#222222", 0.4, 0.8), cyl("#C2185B", 0.3, 0.4, 0.6)]),
    ("Cosmetics", "Perfume", "Cosmetics", 3, "Epic", "Purple", "Beauty", [box("#9C6ADE", 0.8, 0.8, 0.8), cyl("#D4AF37", 0.25, 0.3, 0.55)]),
    ("Special", "Coin", "Common", 2, "Common", "Gold", "Special", [cyl("#F5C400", 1.0, 0.2)]),
    ("Special", "Clock", "Common", 2, "Common", "Blue", "Special", [cyl("#3A7BD5", 1.0, 0.3), cyl("#FFFFFF", 0.8, 0.05, 0.17)]),
    ("Special", "Energy", "Common", 2, "Common", "Green", "Special", [cyl("#37B24D", 0.6, 1.0), cyl("#CCCCCC", 0.3, 0.15, 0.55)]),
    ("Special", "Bomb", "Common", 3, "Common", "Black", "Special", [sphere("#1E1E1E"), cyl("#8D6E63", 0.12, 0.35, 0.55)]),
    # Props of the content set.
    ("Fruits", "Orange", "Fruits", 1, "Common", "Orange", "Food", [sphere("#F39C12")]),
    ("Fruits", "Grapes", "Fruits", 2, "Common", "Purple", "Food", [sphere("#6C3483", 0.6), sphere("#6C3483", 0.55, 0.35)]),
    ("Fruits", "Pineapple", "Fruits", 4, "Rare", "Yellow", "Food", [caps("#D4A017", 0.8, 1.2), cone("#2E7D32", 0.6, 0.5, 0.8)]),
    ("Vegetables", "Tomato", "Vegetables", 1, "Common", "Red", "Food", [sphere("#E53935")]),
    ("Vegetables", "Cabbage", "Vegetables", 4, "Common", "Green", "Food", [sphere("#7CB342")]),
    ("FastFood", "Donut", "FastFood", 1, "Common", "Pink", "Food", [cyl("#F48FB1", 1.0, 0.3)]),
    ("FastFood", "Soda", "FastFood", 2, "Common", "Red", "Food", [cyl("#C62828", 0.6, 1.2)]),
    ("Toy", "Block", "Toy", 1, "Common", "Green", "Toy", [box("#43A047")]),
    ("Toy", "Robot", "Toy", 5, "Rare", "Grey", "Toy", [box("#90A4AE", 0.8, 0.9, 0.6), box("#607D8B", 0.5, 0.4, 0.5, 0, 0.7)]),
    ("Stationaries", "Book", "Stationaries", 3, "Common", "Blue", "Office", [box("#1565C0", 0.8, 0.25, 1.0)]),
    ("Stationaries", "Stapler", "Stationaries", 2, "Common", "Black", "Office", [box("#263238", 0.4, 0.35, 1.0)]),
    ("Cosmetics", "Soap", "Cosmetics", 1, "Common", "White", "Beauty", [box("#F5F5F5", 0.9, 0.4, 0.6)]),
    ("Cosmetics", "Mirror", "Cosmetics", 3, "Rare", "Silver", "Beauty", [cyl("#B0BEC5", 1.0, 0.3), cyl("#E1F5FE", 0.85, 0.05, 0.3)]),
    ("MeatAndSeaFood", "Fish", "MeatAndSeaFood", 2, "Common", "Blue", "Food", [caps("#4FC3F7", 0.5, 1.0)]),
    ("MeatAndSeaFood", "Steak", "MeatAndSeaFood", 3, "Common", "Red", "Food", [box("#B71C1C", 1.0, 0.25, 0.7)]),
    ("MeatAndSeaFood", "Shrimp", "MeatAndSeaFood", 1, "Common", "Orange", "Food", [caps("#FF8A65", 0.4, 0.8)]),
    ("BoxedProducts", "Cereal", "BoxedProducts", 3, "Common", "Yellow", "Food", [box("#FBC02D", 0.7, 1.0, 0.3)]),
    ("BoxedProducts", "Parcel", "BoxedProducts", 4, "Common", "Brown", "Box", [box("#A1887F")]),
    ("Mart", "Bottle", "Mart", 2, "Common", "Green", "Food", [cyl("#2E7D32", 0.5, 1.2)]),
    ("Mart", "Milk", "Mart", 2, "Common", "White", "Food", [box("#FAFAFA", 0.6, 1.0, 0.6)]),
    ("Obstacles", "Crate", "Obstacles", 8, "Common", "Brown", "Obstacle", [box("#795548")]),
    ("Obstacles", "Barrel", "Obstacles", 7, "Common", "Brown", "Obstacle", [cyl("#6D4C41", 0.9, 1.2)]),
]

# Hole size stages: radius, top speed, camera factor, price (half the next price is the income to reach it).
HOLE_STAGES = [{"holeRadius": r, "maxSpeed": v, "cameraOffsetMultiplier": c, "price": p}
               for r, v, c, p in [(1.3, 9, 1.0, 0), (1.7, 9.5, 1.1, 30), (2.2, 10, 1.25, 60), (2.8, 10.5, 1.4, 110),
                                  (3.5, 11, 1.6, 180), (4.3, 11.5, 1.8, 280), (5.2, 12, 2.0, 420),
                                  (6.2, 12.5, 2.3, 600), (7.4, 13, 2.6, 850), (8.8, 13.5, 3.0, 1200)]]

SPECIAL_KIND = {"Coin": 1, "Clock": 20, "Energy": 21, "Bomb": 666}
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
        for shape, sx, sy, sz, ox, oy, oz, color in parts:
            h = sy * f
            mparts.append({"shape": shape, "size": vec(sx * f, h, sz * f),
                           "offset": vec(ox * f, oy * f + h / 2, oz * f), "color": color})
        out.append({"name": prop_id(pack, pid), "kind": SPECIAL_KIND.get(pid, 0) if pack == "Special" else 0,
                    "mass": round(0.5 + cost * 0.5, 2), "holder": pid in HOLDERS, "obstacle": pid in OBSTACLES,
                    "parts": mparts})
    return {"models": out}


THEMES = [  # MapTheme value, name, main, top, sea, ground materials (colour, proportion)
    (1, "Grass", "#6DBE45", "#8BD25F", "#3FA7D6", [("#6DBE45", 3), ("#7FCB55", 1)]),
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


def material(name, color):
    return {"name": name, "color": color}


def defines():
    props = [{"uniqueID": prop_id(p[0], p[1]), "themeName": p[2], "prefab": "Props/" + prop_id(p[0], p[1]),
              "cost": p[3], "assetPrefab": "Props/" + prop_id(p[0], p[1])} for p in PROPS]
    containers = []
    for value, name, main, top, sea, ground in THEMES:
        containers.append({"MapTheme": value, "MainThemeMaterial": material(name + " Main", main),
                           "TopThemeMaterial": material(name + " Top", top),
                           "SeaThemeMaterial": material(name + " Sea", sea),
                           "GroundThemeMaterials": [{"material": material("%s Ground %d" % (name, i), c),
                                                     "proportion": w} for i, (c, w) in enumerate(ground)]})
    return {"themeDatabase": [{"mapThemeContainers": containers}], "props": props}


# Game modes and the pack their goal props come from.
MODE_PACK = [(0, "Fruits"), (2, "Vegetables"), (4, "FastFood"), (3, "Toy"), (5, "Mart"), (9, "BoxedProducts"),
             (11, "Vegetables"), (12, "MeatAndSeaFood"), (13, "FastFood"), (14, "Toy"), (15, "MeatAndSeaFood"),
             (16, "Stationaries"), (17, "Cosmetics"), (6, "Mart"), (7, "Mart"), (8, "Mart"), (0, "Toy")]


def pack_props(pack, max_cost):
    return [prop_id(p[0], p[1]) for p in PROPS if p[0] == pack and p[3] <= max_cost]


def cost_of(pid):
    for p in PROPS:
        if prop_id(p[0], p[1]) == pid:
            return p[3]
    return 1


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


def make_level(index, rng):
    mode, pack = MODE_PACK[0] if index < 8 else MODE_PACK[(index - 8) % len(MODE_PACK)]
    difficulty = 0
    if index >= 10 and index % 10 == 9:
        difficulty = 2
    elif index >= 5 and index % 5 == 4:
        difficulty = 1
    n_goals = 1 if index < 3 else (2 if index < 15 else 3)
    small = pack_props(pack, 3) or pack_props("Fruits", 3)
    others = pack_props(pack, 6)
    rng.shuffle(small)
    goals = small[:n_goals]
    if len(goals) < n_goals:
        goals += [g for g in pack_props("Toy", 2) if g not in goals][: n_goals - len(goals)]
    props, taken = [], []
    reach = min(10 + index * 0.25, 22)
    total_goal = 0
    for g in goals:
        count = 3 + min(index // 6, 6) + rng.randint(0, 2)
        total_goal += count
        angle = rng.uniform(0, 2 * math.pi)
        dist = rng.uniform(6, reach)
        place_cluster(rng, g, count, (math.cos(angle) * dist, math.sin(angle) * dist), 3.0, props, taken)
    fillers = [o for o in others if o not in goals] or pack_props("Fruits", 4)
    for _ in range(4 + min(index // 4, 10)):
        f = rng.choice(fillers)
        angle = rng.uniform(0, 2 * math.pi)
        dist = rng.uniform(5, reach + 4)
        place_cluster(rng, f, rng.randint(1, 3), (math.cos(angle) * dist, math.sin(angle) * dist), 2.5, props, taken)
    if index >= 12 and index % 3 == 0:
        angle = rng.uniform(0, 2 * math.pi)
        place_cluster(rng, "Obstacles_Crate", 1, (math.cos(angle) * (reach + 6), math.sin(angle) * (reach + 6)),
                      1.0, props, taken)
    special = []
    if index >= 4 and index % 4 == 0:
        coins = []
        place_cluster(rng, "Coin", 3, (rng.uniform(-8, 8), rng.uniform(-8, 8)), 3.0, coins, taken)
        special += [dict(c, scaleSize=vec(1, 1, 1)) for c in coins]
    bomb_number = 0
    if difficulty > 0 and index >= 20:
        bomb_number = 1 + index % 2
        bombs = []
        angle = rng.uniform(0, 2 * math.pi)
        place_cluster(rng, "Bomb", 1, (math.cos(angle) * (reach + 3), math.sin(angle) * (reach + 3)), 1.0, bombs, taken)
        special += [dict(b, scaleSize=vec(1, 1, 1)) for b in bombs]
    timer = 60 + total_goal * 4 + (15 if difficulty else 0)
    return {"IsLag": False, "themeName": pack, "timer": float(timer), "bombNumber": bomb_number,
            "levelDifficulty": difficulty, "gameMode": mode, "goalsUniqueIDs": goals,
            "goalMechanicTypes": [1 if (index >= 25 and i == 1) else 0 for i in range(len(goals))],
            "props": props, "specialProps": special}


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


def main():
    rng = random.Random(20261226)
    levels = [make_level(i, rng) for i in range(64)]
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
