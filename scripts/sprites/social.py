"""The teams' badges: a crest each, in its own colours, with an emblem (the team form's picker, the team rows, the
team boards and the team info pop-up draw them untinted)."""
import math

from make_sprites import (BLUE, BLUE_DARK, BROWN, BROWN_DARK, GOLD, GOLD_DARK, GOLD_LIGHT, GREEN, GREEN_DARK, GREY,
                          INK, PURPLE, RED, RED_DARK, SKY, WHITE, circle, heart, line, polygon, rect, ring, star,
                          union)

CREST_OUT = [(0, 0.94), (0.8, 0.66), (0.72, -0.16), (0, -0.94), (-0.72, -0.16), (-0.8, 0.66)]
CREST_IN = [(0, 0.78), (0.64, 0.54), (0.57, -0.1), (0, -0.76), (-0.57, -0.1), (-0.64, 0.54)]


def crest(dark, light, emblem):
    """The crest: a dark rim, a light field, a gold band along the top and the emblem in the middle."""
    band = polygon([(-0.62, 0.36), (0.62, 0.36), (0.64, 0.54), (0, 0.78), (-0.64, 0.54)])
    return [(polygon(CREST_OUT), dark), (polygon(CREST_IN), light), (band, GOLD),
            (ring(0, 0.55, 0.0, 0.08), GOLD_LIGHT)] + emblem


def flame():
    return union(circle(0, -0.2, 0.28), polygon([(-0.27, -0.12), (0, 0.42), (0.27, -0.12)]))


def crown():
    return union(rect(-0.36, -0.4, 0.36, -0.2),
                 polygon([(-0.36, -0.2), (-0.42, 0.22), (-0.18, 0.0), (0, 0.3), (0.18, 0.0), (0.42, 0.22),
                          (0.36, -0.2)]))


def swords():
    return union(line(-0.34, -0.4, 0.3, 0.26, 0.09), line(0.34, -0.4, -0.3, 0.26, 0.09))


def wave(y):
    return lambda x, yy: abs(yy - (y + 0.08 * math.sin(x * 7))) < 0.06 and abs(x) < 0.5


def leaf():
    return union(circle(-0.08, -0.08, 0.3), circle(0.1, 0.06, 0.3))


def bolt():
    return polygon([(0.08, 0.34), (-0.26, -0.06), (-0.02, -0.06), (-0.12, -0.46), (0.24, -0.0), (0.0, -0.0)])


def hole():
    return circle(0, -0.1, 0.32)


def badge(k):
    return {
        "0": crest(BLUE_DARK, BLUE, [(hole(), INK), (ring(0, -0.1, 0.32, 0.38), SKY)]),
        "1": crest(GOLD_DARK, (255, 214, 90), [(star(0, -0.1, 0.38, 0.16), WHITE)]),
        "2": crest(RED_DARK, RED, [(heart(0.36, -0.12), WHITE)]),
        "3": crest((24, 100, 110), (48, 160, 170), [(crown(), GOLD_LIGHT)]),
        "4": crest(BROWN_DARK, BROWN, [(swords(), GREY), (circle(0, -0.07, 0.08), GOLD)]),
        "5": crest((90, 46, 150), PURPLE, [(flame(), (255, 150, 60)), (circle(0, -0.24, 0.14), GOLD_LIGHT)]),
        "6": crest(GREEN_DARK, GREEN, [(leaf(), (200, 240, 170)), (line(-0.24, -0.34, 0.14, 0.06, 0.05), GREEN_DARK)]),
        "7": crest(INK, (91, 107, 127), [(bolt(), GOLD), (wave(-0.34), SKY)]),
    }[k]


ICONS = {"Badge_" + k: (lambda k=k: badge(k)) for k in "01234567"}
