"""The personal win streak's pictures: the map (sky, clouds, sun, clock, the base and its shadow), the climbing
avatar, its hearts (red, blue and yellow, tinted from one white heart), the three chest skins closed and open, the
bar's markers and the home button's banners."""
import math

from make_sprites import (BLUE, BLUE_DARK, BROWN, BROWN_DARK, GOLD, GOLD_DARK, GOLD_LIGHT, GREEN, GREEN_DARK, GREY,
                          INK, RED, SKY, WHITE, chest, chest_open, circle, ellipse, heart, line, minus, polygon, rect,
                          ring, star, union)

SILVER, SILVER_DARK, SILVER_LIGHT = (200, 208, 222), (128, 138, 160), (236, 242, 250)
GOLDEN, GOLDEN_DARK = (255, 200, 60), (200, 128, 20)
PINK, PINK_DARK = (255, 120, 150), (200, 60, 96)
CLOUD, CLOUD_SHADE = (255, 255, 255), (214, 232, 250)


def recolour(layers, mapping):
    return [(shape, mapping.get(rgb, rgb) if not callable(rgb) else rgb) for shape, rgb in layers]


def chest_skin(open_, skin):
    layers = chest_open() if open_ else chest()
    if skin == "silver":
        return recolour(layers, {BROWN: SILVER, BROWN_DARK: SILVER_DARK, (96, 56, 28): (90, 98, 120)})
    if skin == "gold":
        return recolour(layers, {BROWN: GOLDEN, BROWN_DARK: GOLDEN_DARK, GOLD: GOLD_LIGHT, (96, 56, 28): (150, 90, 10)})
    return layers


def white_heart():
    # Drawn white with a soft rim: the layouts tint it red, blue or yellow.
    return [(heart(0.86, -0.04), (210, 210, 220)), (heart(0.8, 0.0), WHITE), (circle(-0.32, 0.38, 0.12), (255, 255, 255))]


def avatar():
    body = ellipse(0, -0.2, 0.52, 0.6)
    return [(ellipse(0, -0.22, 0.56, 0.64), PINK_DARK), (body, PINK), (ellipse(0, -0.3, 0.34, 0.36), (255, 190, 205)),
            (circle(0, 0.5, 0.4), PINK_DARK), (circle(0, 0.5, 0.36), PINK),
            (circle(-0.14, 0.56, 0.08), INK), (circle(0.14, 0.56, 0.08), INK),
            (circle(-0.12, 0.59, 0.03), WHITE), (circle(0.16, 0.59, 0.03), WHITE),
            (ellipse(0, 0.4, 0.12, 0.06), (200, 60, 90)),
            (polygon([(-0.56, 0.1), (-0.92, 0.4), (-0.62, -0.12)]), PINK_DARK),
            (polygon([(0.56, 0.1), (0.92, 0.4), (0.62, -0.12)]), PINK_DARK)]


def cloud():
    puff = union(circle(-0.5, -0.1, 0.36), circle(0, 0.12, 0.5), circle(0.5, -0.06, 0.38), rect(-0.8, -0.46, 0.8, -0.1, 0.2))
    return [(union(circle(-0.5, -0.16, 0.36), circle(0, 0.06, 0.5), circle(0.5, -0.12, 0.38)), CLOUD_SHADE), (puff, CLOUD)]


def sun():
    layers = []
    for k in range(12):
        a = k * math.pi / 6
        layers.append((polygon([(0.5 * math.cos(a - 0.16), 0.5 * math.sin(a - 0.16)), (0.95 * math.cos(a), 0.95 * math.sin(a)),
                                (0.5 * math.cos(a + 0.16), 0.5 * math.sin(a + 0.16))]), GOLD))
    return layers + [(circle(0, 0, 0.56), GOLD_DARK), (circle(0, 0, 0.5), GOLD_LIGHT)]


def clock_face():
    layers = [(circle(0, 0, 0.92), BLUE_DARK), (circle(0, 0, 0.8), WHITE)]
    for k in range(12):
        a = k * math.pi / 6
        layers.append((circle(0.66 * math.cos(a), 0.66 * math.sin(a), 0.05), INK))
    return layers + [(circle(0, 0, 0.09), RED)]


def needle():
    return [(polygon([(-0.08, -0.1), (0.08, -0.1), (0.03, 0.8), (-0.03, 0.8)]), INK), (circle(0, 0, 0.12), RED)]


def base():
    return [(ellipse(0, -0.2, 1.95, 0.5), GREEN_DARK), (ellipse(0, -0.1, 1.9, 0.42), GREEN),
            (ellipse(0, 0.02, 1.6, 0.22), (120, 220, 140))]


def shadow():
    return [(ellipse(0, 0, 2.3, 0.7), (30, 40, 70))]


def marker(reached):
    rim, face = (GOLD_DARK, GOLD) if reached else ((70, 80, 104), (120, 132, 158))
    layers = [(circle(0, 0, 0.92), rim), (circle(0, 0.04, 0.82), face)]
    if reached:
        layers.append((star(0, 0.04, 0.3, 0.12), GOLD_LIGHT))
    return layers


def banner(reached):
    colour = (36, 150, 80) if reached else (38, 51, 115)
    return [(rect(-3.7, -0.9, 3.7, 0.9, 0.6), colour),
            (rect(-3.5, 0.2, 3.5, 0.75, 0.4), tuple(min(255, c + 30) for c in colour))]


def tooltip_arrow():
    return [(polygon([(-0.7, 0.6), (0.7, 0.6), (0, -0.7)]), WHITE)]


def sky():
    def gradient(x, y):
        t = (y + 1) / 2
        return (int(150 + 60 * t), int(205 + 35 * t), 255)
    return [(rect(-1, -1, 1, 1), gradient)]


ICONS = {
    "WinStreak_Sky": sky,
    "WinStreak_Cloud": cloud,
    "WinStreak_Sun": sun,
    "WinStreak_Clock": clock_face,
    "WinStreak_Needle": needle,
    "WinStreak_Base": base,
    "WinStreak_Shadow": shadow,
    "WinStreak_Avatar": avatar,
    "WinStreak_Heart": white_heart,
    "WinStreak_ChestWood": lambda: chest_skin(False, "wood"),
    "WinStreak_ChestWoodOpen": lambda: chest_skin(True, "wood"),
    "WinStreak_ChestSilver": lambda: chest_skin(False, "silver"),
    "WinStreak_ChestSilverOpen": lambda: chest_skin(True, "silver"),
    "WinStreak_ChestGold": lambda: chest_skin(False, "gold"),
    "WinStreak_ChestGoldOpen": lambda: chest_skin(True, "gold"),
    "WinStreak_Marker": lambda: marker(False),
    "WinStreak_MarkerReached": lambda: marker(True),
    "WinStreak_Banner": lambda: banner(False),
    "WinStreak_BannerReached": lambda: banner(True),
    "WinStreak_TooltipArrow": tooltip_arrow,
}

SIZES = {"WinStreak_Sky": (64, 128), "WinStreak_Cloud": (192, 128), "WinStreak_Base": (192, 96),
         "WinStreak_Shadow": (160, 64), "WinStreak_Banner": (240, 64), "WinStreak_BannerReached": (240, 64)}
