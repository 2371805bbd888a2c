"""The mission pass's pictures: the premium track's six chests (one colour each, as the ladder cycles through them
every five check points), the free track's chest, their opened forms, and the premium pass's ticket."""
from make_sprites import (BROWN, BROWN_DARK, GOLD, GOLD_DARK, GOLD_LIGHT, INK, RED, WHITE, circle, ellipse,
                          polygon, rect, star, union)

# Band and lid colours per premium chest (chest 1 to 6), and the free chest's.
PREMIUM = {
    1: ((58, 111, 216), (34, 66, 150)),
    2: ((47, 191, 90), (24, 128, 56)),
    3: ((150, 90, 220), (98, 52, 160)),
    4: ((236, 64, 74), (176, 32, 48)),
    5: ((120, 200, 255), (60, 140, 210)),
    6: ((255, 196, 42), (214, 138, 18)),
}
FREE = (BROWN, BROWN_DARK)


def pass_chest(colours, opened):
    light, dark = colours
    body = [(rect(-0.82, -0.7, 0.82, 0.1, 0.08), dark), (rect(-0.74, -0.62, 0.74, 0.04, 0.05), light),
            (rect(-0.82, -0.12, 0.82, 0.02), GOLD_DARK), (rect(-0.16, -0.32, 0.16, 0.06, 0.05), GOLD),
            (circle(0, -0.14, 0.06), INK)]
    if opened:
        lid = polygon([(-0.78, 0.12), (0.78, 0.12), (0.66, 0.86), (-0.66, 0.86)])
        lid_in = polygon([(-0.68, 0.18), (0.68, 0.18), (0.58, 0.78), (-0.58, 0.78)])
        return [(lid, dark), (lid_in, light), (ellipse(0, 0.12, 0.8, 0.2), GOLD_LIGHT),
                (union(circle(-0.3, 0.16, 0.2), circle(0.05, 0.24, 0.22), circle(0.36, 0.14, 0.19)), GOLD)] + body + [
            (star(-0.6, 0.55, 0.14, 0.04, 4), WHITE), (star(0.62, 0.62, 0.1, 0.03, 4), WHITE)]
    lid = [(rect(-0.82, 0.1, 0.82, 0.62, 0.3), dark), (rect(-0.74, 0.16, 0.74, 0.54, 0.24), light),
           (rect(-0.82, 0.02, 0.82, 0.18), GOLD_DARK), (star(0, 0.36, 0.16, 0.07), GOLD_LIGHT)]
    return lid + body


def pass_ticket():
    """The premium pass: a gold ticket with a crown-like star, notched at both ends."""
    notch = union(circle(-0.92, 0, 0.2), circle(0.92, 0, 0.2))
    ticket = rect(-0.9, -0.55, 0.9, 0.55, 0.12)
    inner = rect(-0.74, -0.42, 0.74, 0.42, 0.08)
    return [(lambda x, y: ticket(x, y) and not notch(x, y), GOLD_DARK),
            (lambda x, y: inner(x, y) and not notch(x, y), GOLD),
            (star(0, 0.02, 0.34, 0.15), RED), (star(0, 0.02, 0.22, 0.1), (255, 120, 120))]


ICONS = {
    **{"SRTX_MPass_Chest%d" % k: (lambda k=k: pass_chest(PREMIUM[k], False)) for k in PREMIUM},
    **{"SRTX_MPass_Chest%d_Open" % k: (lambda k=k: pass_chest(PREMIUM[k], True)) for k in PREMIUM},
    "SRTX_MPass_ChestFree": lambda: pass_chest(FREE, False),
    "SRTX_MPass_ChestFree_Open": lambda: pass_chest(FREE, True),
    "MP_PassTicket": pass_ticket,
}
