"""The chain offer's two themes: the space slots (six-slot layout) with their planets and stars, the pirate slots
(three-slot layout) on planks with their swaying decorations ("Ferrow_Pirate{bg}a" left, "...b" right), and the parts
of both home buttons and popup titles (planet, astronaut, ship's wheel, flag)."""
from make_sprites import (BLUE, BLUE_DARK, BROWN, BROWN_DARK, GOLD, GOLD_DARK, GOLD_LIGHT, GREEN, GREEN_DARK, GREY,
                          INK, PURPLE, RED, RED_DARK, SKY, WHITE, circle, ellipse, line, minus, polygon, rect, ring,
                          star, union)

NIGHT = [(28, 34, 92), (46, 24, 96), (18, 54, 110), (20, 70, 84), (80, 24, 84), (40, 48, 130)]
PLANET = [(255, 150, 90), (120, 220, 170), (250, 210, 90), (200, 140, 255), (120, 190, 255), (255, 120, 160)]
WOOD = [(176, 112, 58), (150, 92, 46), (188, 128, 64), (162, 104, 52), (140, 84, 40), (182, 120, 60)]


def space_slot(i):
    """A rounded night-sky card: a ringed planet in one corner, a few stars; w/h = 200/165."""
    x = 200 / 165
    night, planet = NIGHT[i], PLANET[i]
    edge = tuple(min(255, c + 60) for c in night)
    layers = [(rect(-x + 0.02, -0.98, x - 0.02, 0.98, 0.18), edge), (rect(-x + 0.08, -0.92, x - 0.08, 0.92, 0.14), night)]
    px, py = (-0.78, 0.58) if i % 2 == 0 else (0.78, 0.58)
    layers += [(circle(px, py, 0.22), planet), (circle(px + 0.06, py + 0.06, 0.12), tuple(min(255, c + 40) for c in planet)),
               (minus(ellipse(px, py, 0.38, 0.09), ellipse(px, py, 0.28, 0.05)), GOLD_LIGHT)]
    for sx, sy, r in ((0.5 if i % 2 == 0 else -0.5, 0.7, 0.07), (-0.2, 0.8, 0.05), (0.9, -0.7, 0.06),
                      (-0.95, -0.75, 0.05), (0.15, -0.85, 0.04)):
        layers.append((star(sx, sy, r, r * 0.4, 4), WHITE))
    return layers


def pirate_slot(i):
    """A board of planks with iron corners; w/h = 410/180."""
    x = 410 / 180
    wood = WOOD[i]
    dark = tuple(max(0, c - 50) for c in wood)
    layers = [(rect(-x + 0.02, -0.98, x - 0.02, 0.98, 0.16), dark)]
    for k in range(3):
        y0 = -0.88 + k * 0.6
        layers.append((rect(-x + 0.1, y0, x - 0.1, y0 + 0.54, 0.06), wood if k % 2 == 0 else tuple(c - 12 for c in wood)))
    for cx in (-x + 0.22, x - 0.22):
        for cy in (-0.78, 0.78):
            layers += [(circle(cx, cy, 0.09), GREY), (circle(cx, cy, 0.04), INK)]
    return layers


def anchor():
    return [(ring(0, 0.62, 0.12, 0.22), GREY), (rect(-0.07, -0.6, 0.07, 0.45), GREY), (rect(-0.4, 0.3, 0.4, 0.42), GREY),
            (minus(ring(0, -0.1, 0.52, 0.66), rect(-0.8, -0.1, 0.8, 0.8)), GREY),
            (polygon([(-0.7, -0.02), (-0.5, -0.22), (-0.44, 0.1)]), GREY),
            (polygon([(0.7, -0.02), (0.5, -0.22), (0.44, 0.1)]), GREY)]


def barrel():
    return [(rect(-0.55, -0.8, 0.55, 0.8, 0.3), BROWN), (rect(-0.6, 0.45, 0.6, 0.58), GREY),
            (rect(-0.6, -0.58, 0.6, -0.45), GREY), (rect(-0.05, -0.8, 0.05, 0.8), BROWN_DARK)]


def coins():
    return [(ellipse(0, -0.55, 0.75, 0.24), GOLD_DARK), (ellipse(0, -0.45, 0.7, 0.2), GOLD),
            (ellipse(-0.2, -0.2, 0.5, 0.16), GOLD_DARK), (ellipse(-0.2, -0.12, 0.46, 0.14), GOLD),
            (circle(0.3, 0.3, 0.36), GOLD_DARK), (circle(0.3, 0.3, 0.3), GOLD), (star(0.3, 0.3, 0.16, 0.07), GOLD_LIGHT)]


def skull_flag():
    pole = rect(-0.82, -0.95, -0.72, 0.95)
    cloth = polygon([(-0.72, 0.9), (0.85, 0.75), (0.7, 0.2), (0.85, -0.25), (-0.72, -0.1)])
    return [(pole, BROWN_DARK), (cloth, INK), (circle(0.04, 0.42, 0.26), WHITE), (rect(-0.1, 0.1, 0.18, 0.24), WHITE),
            (circle(-0.06, 0.44, 0.07), INK), (circle(0.14, 0.44, 0.07), INK)]


def parrot():
    return [(ellipse(0, -0.1, 0.42, 0.62), RED), (circle(0.05, 0.48, 0.3), RED), (ellipse(-0.2, -0.2, 0.2, 0.45), GREEN),
            (polygon([(0.3, 0.5), (0.6, 0.36), (0.3, 0.26)]), GOLD), (circle(0.12, 0.56, 0.07), WHITE),
            (circle(0.13, 0.56, 0.035), INK), (polygon([(-0.2, -0.68), (0.2, -0.68), (0.1, -0.98), (-0.1, -0.98)]), BLUE)]


def shell():
    return [(ellipse(0, 0, 0.7, 0.55), (255, 190, 170)),
            *[(line(0, -0.5, 0.62 * c, 0.5 * s, 0.06), (220, 130, 120)) for c, s in
              ((-1, 0.2), (-0.6, 0.8), (0, 1), (0.6, 0.8), (1, 0.2))],
            (rect(-0.2, -0.7, 0.2, -0.45, 0.08), (220, 130, 120))]


def map_scroll():
    return [(rect(-0.7, -0.6, 0.7, 0.6, 0.06), (240, 220, 170)),
            (rect(-0.85, -0.7, -0.65, 0.7, 0.1), (210, 180, 120)), (rect(0.65, -0.7, 0.85, 0.7, 0.1), (210, 180, 120)),
            (union(line(-0.3, -0.3, -0.1, -0.1, 0.07), line(-0.1, -0.3, -0.3, -0.1, 0.07)), RED),
            (line(-0.1, -0.2, 0.4, 0.3, 0.03), BROWN_DARK)]


def cannon():
    return [(polygon([(-0.8, 0.1), (0.7, 0.42), (0.75, 0.1), (-0.8, -0.22)]), INK), (circle(0.72, 0.26, 0.18), INK),
            (circle(-0.2, -0.42, 0.32), BROWN_DARK), (circle(-0.2, -0.42, 0.12), GOLD_DARK)]


def rope():
    return [(ring(0, 0, 0.45, 0.62), (214, 180, 120)), (ring(0, 0, 0.2, 0.32), (214, 180, 120)),
            (line(-0.1, -0.6, -0.3, -0.95, 0.12), (214, 180, 120))]


def compass_rose():
    return [(circle(0, 0, 0.8), (240, 220, 170)), (ring(0, 0, 0.72, 0.8), BROWN_DARK),
            (star(0, 0, 0.7, 0.16, 4), RED_DARK), (star(0, 0, 0.48, 0.12, 4, 0.785), GOLD_DARK), (circle(0, 0, 0.08), INK)]


# bgId -> (left, right) decoration of the pirate slot.
PIRATE_DECOR = [(anchor, barrel), (coins, skull_flag), (parrot, shell), (map_scroll, cannon),
                (rope, compass_rose), (skull_flag, coins)]


def planet():
    ring_band = minus(ellipse(0, 0, 0.98, 0.24), ellipse(0, 0, 0.76, 0.12))
    return [(ring_band, GOLD_DARK), (circle(0, 0, 0.62), (255, 150, 90)), (circle(-0.18, 0.2, 0.18), (255, 190, 130)),
            (circle(0.22, -0.2, 0.12), (220, 110, 70)), (minus(ring_band, rect(-1, 0.0, 1, 1)), GOLD_LIGHT)]


def astronaut():
    return [(rect(-0.42, -0.8, 0.42, 0.2, 0.2), WHITE), (circle(0, 0.45, 0.42), WHITE), (circle(0, 0.45, 0.3), BLUE_DARK),
            (circle(-0.1, 0.55, 0.08), SKY), (rect(-0.7, -0.4, -0.42, 0.05, 0.12), WHITE),
            (rect(0.42, -0.4, 0.7, 0.05, 0.12), WHITE), (rect(-0.2, -0.45, 0.2, -0.15, 0.05), RED),
            (rect(-0.38, -0.98, -0.08, -0.78, 0.06), GREY), (rect(0.08, -0.98, 0.38, -0.78, 0.06), GREY)]


def rudder():
    spokes = union(*[line(0, 0, 0.95 * c, 0.95 * s, 0.1) for c, s in
                     ((1, 0), (0, 1), (-1, 0), (0, -1), (0.71, 0.71), (-0.71, 0.71), (0.71, -0.71), (-0.71, -0.71))])
    return [(spokes, BROWN_DARK), (ring(0, 0, 0.56, 0.72), BROWN), (circle(0, 0, 0.2), BROWN),
            (circle(0, 0, 0.1), GOLD_DARK)]


def backlight(colour):
    rays = union(*[polygon([(0, 0), (c1, s1), (c2, s2)]) for c1, s1, c2, s2 in
                   ((1, 0.25, 1, -0.25), (-1, 0.25, -1, -0.25), (0.25, 1, -0.25, 1), (0.25, -1, -0.25, -1),
                    (0.88, 0.52, 0.52, 0.88), (-0.88, 0.52, -0.52, 0.88), (0.88, -0.52, 0.52, -0.88),
                    (-0.88, -0.52, -0.52, -0.88))])
    return [(minus(rays, ring(0, 0, 1.0, 2)), colour)]


def space_button():
    return [(circle(0, 0, 0.96), (70, 80, 190)), (circle(0, 0, 0.86), (28, 34, 92)),
            (star(-0.5, 0.5, 0.08, 0.03, 4), WHITE), (star(0.55, -0.45, 0.06, 0.02, 4), WHITE),
            (star(0.45, 0.6, 0.05, 0.02, 4), WHITE)]


def pirate_button():
    return [(circle(0, 0, 0.96), BROWN_DARK), (circle(0, 0, 0.86), (60, 130, 180)), (ellipse(0, -0.6, 0.9, 0.3), (40, 96, 150))]


def pirate_chest():
    return [(rect(-0.8, -0.7, 0.8, 0.1, 0.1), BROWN_DARK), (rect(-0.72, -0.62, 0.72, 0.04, 0.06), BROWN),
            (rect(-0.8, 0.1, 0.8, 0.6, 0.3), BROWN_DARK), (rect(-0.72, 0.16, 0.72, 0.52, 0.24), BROWN),
            (rect(-0.8, 0.0, 0.8, 0.16), GOLD_DARK), (rect(-0.15, -0.24, 0.15, 0.28, 0.05), GOLD),
            (ellipse(0, 0.62, 0.5, 0.12), GOLD_LIGHT)]


def lock_closed():
    return [(minus(ring(0, 0.28, 0.32, 0.46), rect(-1, -1, 1, 0.26)), GREY), (rect(-0.55, -0.75, 0.55, 0.28, 0.14), GOLD_DARK),
            (rect(-0.47, -0.67, 0.47, 0.2, 0.1), GOLD), (circle(0, -0.12, 0.12), INK), (rect(-0.05, -0.45, 0.05, -0.12), INK)]


def tick():
    return [(circle(0, 0, 0.9), GREEN_DARK), (circle(0, 0.04, 0.84), GREEN),
            (union(line(-0.44, 0.02, -0.12, -0.34, 0.2), line(-0.12, -0.34, 0.48, 0.36, 0.2)), WHITE)]


SIZES = {**{"Ferrow_SlotSix%d" % i: (200, 165) for i in range(6)},
         **{"Ferrow_SlotThree%d" % i: (410, 180) for i in range(6)},
         **{"Ferrow_Pirate%d%s" % (i, s): (72, 72) for i in range(6) for s in "ab"},
         "Ferrow_BackLightSpace": (160, 160), "Ferrow_BackLightPirate": (160, 160)}

ICONS = {
    **{"Ferrow_SlotSix%d" % i: (lambda i=i: space_slot(i)) for i in range(6)},
    **{"Ferrow_SlotThree%d" % i: (lambda i=i: pirate_slot(i)) for i in range(6)},
    **{"Ferrow_Pirate%da" % i: PIRATE_DECOR[i][0] for i in range(6)},
    **{"Ferrow_Pirate%db" % i: PIRATE_DECOR[i][1] for i in range(6)},
    "Ferrow_Planet": planet, "Ferrow_Astronaut": astronaut, "Ferrow_Rudder": rudder,
    "Ferrow_BackLightSpace": lambda: backlight((150, 200, 255)), "Ferrow_BackLightPirate": lambda: backlight(GOLD_LIGHT),
    "Ferrow_SpaceButton": space_button, "Ferrow_PirateButton": pirate_button, "Ferrow_PirateChest": pirate_chest,
    "Ferrow_PirateFlag": skull_flag, "Ferrow_Lock": lock_closed, "Ferrow_Tick": tick,
}
