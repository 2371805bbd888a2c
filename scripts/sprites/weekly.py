"""The weekly challenge's seasons: one set of pictures per shipped theme (sweet: the donut, fruit: the pineapple,
toy: the duck), each drawn around its season's object, plus the ladder's shared number backs."""
from make_sprites import (GOLD, GOLD_DARK, GREEN, GREEN_DARK, GREY, INK, RED, RED_DARK, WHITE, circle,
                          line, minus, polygon, rect, ring, star, union, weekly_donut, weekly_duck, weekly_pineapple)

# name prefix, the season's object, its main, dark and light colours
THEMES = {
    "WeeklySweet": (weekly_donut, (255, 128, 176), (196, 64, 120), (255, 214, 230)),
    "WeeklyFruit": (weekly_pineapple, (120, 200, 90), (50, 130, 50), (222, 246, 196)),
    "WeeklyToy": (weekly_duck, (90, 160, 240), (40, 90, 180), (206, 228, 255)),
}


def moved(layers, dx=0.0, dy=0.0, s=1.0):
    """The layers scaled by s and moved by (dx, dy)."""
    def shape(f):
        return lambda x, y: f((x - dx) / s, (y - dy) / s)

    def colour(c):
        return (lambda x, y: c((x - dx) / s, (y - dy) / s)) if callable(c) else c
    return [(shape(f), colour(c)) for f, c in layers]


def tiled(obj, w_over_h, step, s):
    """The object repeated over the picture on a staggered grid."""
    out = []
    rows = int(2 / step) + 2
    cols = int(2 * w_over_h / step) + 2
    for j in range(rows):
        for i in range(cols):
            cx = -w_over_h + i * step + (step / 2 if j % 2 else 0)
            cy = -1 + j * step
            out += moved(obj(), cx, cy, s)
    return out


def lighter(c, k):
    return tuple(int(v + (255 - v) * k) for v in c)


def gameplay_icon(obj, main, dark, light):
    """The in-level badge's icon: the object on a soft disc of the season's colour."""
    return [(circle(0, 0, 0.95), dark), (circle(0, 0.03, 0.9), light)] + moved(obj(), 0, 0, 0.82)


def will_lose_icon(obj, main, dark, light):
    """What a quit would lose: the object, greyed disc and a red minus badge."""
    return ([(circle(0, 0, 0.95), GREY), (circle(0, 0.03, 0.9), WHITE)] + moved(obj(), -0.05, 0.05, 0.72) +
            [(circle(0.58, -0.58, 0.34), RED_DARK), (circle(0.58, -0.56, 0.3), RED),
             (rect(0.42, -0.62, 0.74, -0.5, 0.04), WHITE)])


def notify_texture(obj, main, dark, light):
    """The notification's backdrop: the season's colour with its object tiled faintly over it."""
    base = [(rect(-1, -1, 1, 1), light)]
    def pale():  # silhouettes only
        return [(f, lighter(main, 0.55)) for f, c in obj()]
    return base + tiled(pale, 1, 0.66, 0.22)


def popup_background(obj, main, dark, light):
    """The weekly popup's panel: vertical bands of the season's colours and its object in the corners."""
    layers = [(rect(-1, -1, 1, 1), light)]
    for k in range(-4, 5, 2):
        layers.append((rect(k * 0.25 - 0.12, -1, k * 0.25 + 0.12, 1), lighter(main, 0.75)))
    pale = [(f, lighter(main, 0.45)) for f, c in obj()]
    for cx, cy in ((-0.78, 0.78), (0.78, -0.78)):
        layers += moved(pale, cx, cy, 0.2)
    return layers


def clock_back(obj, main, dark, light):
    """The popup's title ribbon behind the countdown: a banner with notched ends."""
    band = polygon([(-2, 0.8), (2, 0.8), (1.7, 0), (2, -0.8), (-2, -0.8), (-1.7, 0)])
    inner = polygon([(-1.9, 0.66), (1.9, 0.66), (1.6, 0), (1.9, -0.66), (-1.9, -0.66), (-1.6, 0)])
    return [(band, dark), (inner, main)] + moved(obj(), -1.25, 0, 0.5) + moved(obj(), 1.25, 0, 0.5)


def time_box(obj, main, dark, light):
    """The countdown's box: a rounded plate with a clock face on its left."""
    return [(rect(-1.9, -0.6, 1.9, 0.6, 0.3), dark), (rect(-1.84, -0.52, 1.84, 0.52, 0.26), WHITE),
            (circle(-1.4, 0, 0.4), main), (circle(-1.4, 0, 0.3), WHITE), (line(-1.4, 0, -1.4, 0.22, 0.07), INK),
            (line(-1.4, 0, -1.25, -0.08, 0.07), INK)]


def bar_panel(obj, main, dark, light):
    return [(rect(-2.3, -0.8, 2.3, 0.8, 0.4), dark), (rect(-2.24, -0.72, 2.24, 0.72, 0.34), lighter(main, 0.35))]


def bar_back(obj, main, dark, light):
    return [(rect(-2.3, -0.5, 2.3, 0.5, 0.45), (60, 60, 80)), (rect(-2.24, -0.44, 2.24, 0.44, 0.4), (96, 96, 120))]


def bar_fore(obj, main, dark, light):
    return [(rect(-2.3, -0.5, 2.3, 0.5, 0.45), main), (rect(-2.2, 0.08, 2.2, 0.36, 0.14), lighter(main, 0.45))]


def pole(obj, main, dark, light):
    """The ladder's upright: a striped pole in the season's colours."""
    layers = [(rect(-0.25, -1, 0.25, 1), dark), (rect(-0.18, -1, 0.18, 1), main)]
    for k in range(-4, 5):
        y = k * 0.25
        layers.append((polygon([(-0.18, y), (0.18, y + 0.1), (0.18, y + 0.18), (-0.18, y + 0.08)]), light))
    return layers


def number_box(current):
    def draw(obj, main, dark, light):
        rim = GOLD_DARK if current else dark
        face = GOLD if current else main
        layers = [(circle(0, 0, 0.92), rim), (circle(0, 0.03, 0.84), face), (ring(0, 0.03, 0.66, 0.72), light)]
        if current:
            layers += [(star(0, 0.86, 0.2, 0.09), WHITE)]
        return layers
    return draw


def row_button(current):
    """A ladder row's plate; the current one glows gold and carries a small object."""
    def draw(obj, main, dark, light):
        rim = GOLD_DARK if current else dark
        face = (255, 236, 170) if current else WHITE
        layers = [(rect(-3.5, -0.88, 3.5, 0.88, 0.4), rim), (rect(-3.42, -0.78, 3.42, 0.8, 0.34), face),
                  (rect(-3.3, 0.3, 3.3, 0.66, 0.2), lighter(face if current else light, 0.4))]
        if current:
            layers += moved(obj(), 2.9, 0.45, 0.28)
        return layers
    return draw


def border(obj, main, dark, light):
    """The locked home button's frame: a rounded ring of the season's colour with the object at its top."""
    return [(minus(rect(-0.92, -0.92, 0.92, 0.92, 0.26), rect(-0.8, -0.8, 0.8, 0.8, 0.18)), dark),
            (minus(rect(-0.88, -0.88, 0.88, 0.88, 0.24), rect(-0.84, -0.84, 0.84, 0.84, 0.2)), main)] + \
        moved(obj(), 0, 0.78, 0.22)


def offer_button(obj, main, dark, light):
    """The offer popup's buy button: a green plate with the season's object on its left."""
    return ([(rect(-2.9, -0.9, 2.9, 0.9, 0.45), GREEN_DARK), (rect(-2.84, -0.8, 2.84, 0.86, 0.4), GREEN),
             (rect(-2.7, 0.3, 2.7, 0.7, 0.2), (120, 226, 140))] + moved(obj(), -2.2, 0, 0.6))


def decoration(obj, main, dark, light):
    """The popups' header decoration: the object large in the middle, two small ones beside it, and sparkles."""
    layers = []
    for cx, cy, r in ((-2.4, 0.55, 0.12), (2.5, 0.6, 0.1), (-1.0, 0.85, 0.08), (1.2, 0.85, 0.09)):
        layers.append((star(cx, cy, r * 2, r * 0.8), WHITE))
    layers += moved(obj(), -1.6, -0.2, 0.55) + moved(obj(), 1.6, -0.2, 0.55) + moved(obj(), 0, 0, 0.95)
    return layers


PARTS = {
    "Gameplay": (gameplay_icon, None), "WillLose": (will_lose_icon, None), "NotifyTexture": (notify_texture, None),
    "Background": (popup_background, (256, 256)), "ClockBack": (clock_back, (256, 128)),
    "TimeBox": (time_box, (240, 128)), "BarPanel": (bar_panel, (300, 128)), "BarBack": (bar_back, (300, 128)),
    "BarFore": (bar_fore, (300, 128)), "Pole": (pole, (32, 128)), "NumberBox": (number_box(False), None),
    "NumberBoxCurrent": (number_box(True), None), "Button": (row_button(False), (448, 128)),
    "ButtonCurrent": (row_button(True), (448, 128)), "Border": (border, None), "OfferButton": (offer_button, (372, 128)),
    "Decoration": (decoration, (384, 128)),
}


def _number_back(done):
    colour, rim = ((GREEN, GREEN_DARK) if done else ((120, 132, 160), (80, 90, 116)))
    return lambda: [(circle(0, 0, 0.95), rim), (circle(0, 0.02, 0.88), colour)]


ICONS = {"Weekly_NumBack": _number_back(False), "Weekly_NumBackDone": _number_back(True),
         "Weekly_ClockBack": lambda: clock_back(lambda: [], GOLD, GOLD_DARK, WHITE),
         "Weekly_NotifyTexture": lambda: [(rect(-1, -1, 1, 1), (230, 236, 248))]}
SIZES = {"Weekly_ClockBack": (256, 128)}
for prefix, (obj, main, dark, light) in THEMES.items():
    for part, (draw, size) in PARTS.items():
        name = "%s_%s" % (prefix, part)
        ICONS[name] = (lambda draw=draw, obj=obj, main=main, dark=dark, light=light: draw(obj, main, dark, light))
        if size:
            SIZES[name] = size

