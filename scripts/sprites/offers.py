"""The offer plug-ins' pictures: the chain offer's chests (by how many rewards they hold), its info button and the
chest-info panel's boards; the pick offer's chests (closed and open), its light and the chosen-item place; the
deal's banner ribbon."""
from make_sprites import (BLUE, BLUE_DARK, BROWN, BROWN_DARK, GOLD, GOLD_DARK, GOLD_LIGHT, GREEN, GREEN_DARK, INK,
                          PURPLE, RED, RED_DARK, SKY, WHITE, circle, ellipse, line, minus, polygon, rect, ring, star,
                          union)

PURPLE_DARK = (96, 52, 160)
CREAM, CREAM_DARK = (255, 246, 224), (222, 196, 150)


def band_chest(body, body_dark, band, gems):
    """A chest whose bands and studs grow with its contents: `gems` stones along the lid."""
    layers = [(rect(-0.84, -0.72, 0.84, 0.1, 0.1), body_dark), (rect(-0.76, -0.64, 0.76, 0.04, 0.06), body),
              (rect(-0.84, 0.1, 0.84, 0.62, 0.32), body_dark), (rect(-0.76, 0.16, 0.76, 0.54, 0.26), body),
              (rect(-0.84, 0.0, 0.84, 0.18), band), (rect(-0.62, -0.72, -0.46, 0.62), band),
              (rect(0.46, -0.72, 0.62, 0.62), band), (rect(-0.17, -0.26, 0.17, 0.3, 0.06), GOLD),
              (circle(0, 0.04, 0.07), INK)]
    colours = [RED, GREEN, SKY, PURPLE, GOLD_LIGHT]
    for i in range(gems):
        x = -0.3 + 0.6 * (i / max(1, gems - 1)) if gems > 1 else 0.0
        layers += [(circle(x, 0.4, 0.08), WHITE), (circle(x, 0.4, 0.06), colours[i % len(colours)])]
    return layers


def chain_chest(rewards):
    gems = {4: 1, 5: 2, 6: 3, 7: 4, 8: 5}[rewards]
    return band_chest(BROWN, BROWN_DARK, GOLD_DARK if rewards < 7 else GOLD, gems)


def info_button():
    return [(circle(0, 0, 0.9), BLUE_DARK), (circle(0, 0.04, 0.84), BLUE), (circle(0, 0.44, 0.13), WHITE),
            (rect(-0.12, -0.56, 0.12, 0.22, 0.05), WHITE)]


def board(w_over_h, colour, edge):
    """A wooden-edged board for the chest-info panel; the picture is wider than tall."""
    x = w_over_h
    return [(rect(-x + 0.02, -0.96, x - 0.02, 0.96, 0.3), edge), (rect(-x + 0.1, -0.86, x - 0.1, 0.86, 0.24), colour),
            (rect(-x + 0.16, 0.62, x - 0.16, 0.7, 0.04), CREAM_DARK)]


def pick_chest(open_lid):
    """The pick offer's purple chest: shut with a question clasp, or thrown open with light."""
    if not open_lid:
        return band_chest(PURPLE, PURPLE_DARK, GOLD_DARK, 0) + [(star(0, 0.36, 0.14, 0.06), GOLD_LIGHT)]
    lid = polygon([(-0.8, 0.12), (0.8, 0.12), (0.68, 0.88), (-0.68, 0.88)])
    return [(lid, PURPLE_DARK), (polygon([(-0.7, 0.18), (0.7, 0.18), (0.6, 0.8), (-0.6, 0.8)]), (70, 34, 120)),
            (ellipse(0, 0.12, 0.8, 0.22), GOLD_LIGHT), (circle(0, 0.28, 0.22), WHITE),
            (rect(-0.84, -0.72, 0.84, 0.1, 0.1), PURPLE_DARK), (rect(-0.76, -0.64, 0.76, 0.04, 0.06), PURPLE),
            (rect(-0.84, 0.0, 0.84, 0.16), GOLD_DARK), (rect(-0.17, -0.32, 0.17, 0.1, 0.06), GOLD),
            (star(-0.62, 0.58, 0.14, 0.04, 4), WHITE), (star(0.64, 0.64, 0.1, 0.03, 4), WHITE)]


def item_place():
    """An empty place in the pick's chest for a chosen item: a dashed ring with a plus."""
    dashes = union(*[ring(0, 0, 0.7, 0.84) for _ in range(1)])
    gaps = union(*[line(0, 0, 0.95 * c, 0.95 * s, 0.16) for c, s in
                   ((1, 0), (0, 1), (-1, 0), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7))])
    return [(minus(dashes, gaps), CREAM), (union(rect(-0.08, -0.36, 0.08, 0.36), rect(-0.36, -0.08, 0.36, 0.08)), CREAM)]


def ribbon_banner():
    """The deal's banner ribbon: a red band with folded ends."""
    return [(polygon([(-1.9, 0.5), (-1.5, 0.1), (-1.9, -0.3), (-1.4, -0.3), (-1.4, 0.5)]), RED_DARK),
            (polygon([(1.9, 0.5), (1.5, 0.1), (1.9, -0.3), (1.4, -0.3), (1.4, 0.5)]), RED_DARK),
            (rect(-1.5, -0.5, 1.5, 0.7, 0.08), RED), (rect(-1.5, 0.52, 1.5, 0.62), (255, 120, 130))]


def tick_badge():
    return [(circle(0, 0, 0.9), GREEN_DARK), (circle(0, 0.04, 0.84), GREEN),
            (union(line(-0.44, 0.02, -0.12, -0.34, 0.2), line(-0.12, -0.34, 0.48, 0.36, 0.2)), WHITE)]


SIZES = {"Ferrow_InfoPanel": (256, 128), "Ferrow_InfoPanelThree": (256, 128), "Offer_Ribbon": (256, 128)}

ICONS = {
    **{"Ferrow_Chest%d" % n: (lambda n=n: chain_chest(n)) for n in (4, 5, 6, 7, 8)},
    "Ferrow_Info": info_button,
    "Ferrow_InfoPanel": lambda: board(2.0, CREAM, BROWN),
    "Ferrow_InfoPanelThree": lambda: board(2.0, (226, 240, 255), BLUE_DARK),
    "Glimmet_Chest": lambda: pick_chest(False), "Glimmet_ChestOpen": lambda: pick_chest(True),
    "Glimmet_ItemPlace": item_place, "Glimmet_Tick": tick_badge,
    "Offer_Ribbon": ribbon_banner,
}
