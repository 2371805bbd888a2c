#!/usr/bin/env python3
"""Draws the country flags of the social settings' country table (assets/Plexa/Countries.json) as small flat
pictures, Flag_<code>.png under assets/Sprites/, listed in their own atlas assets/Atlas/flags.json. Each flag is a
simplified design (stripes, a cross, a canton, a disc or a star): recognisable at the size a profile shows it, not
an exact reproduction. Run from anywhere: python3 scripts/make_flags.py
"""
import json
import os

import make_sprites as ms

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
W, H = 96, 64
ASPECT = W / H

C = {"r": (206, 17, 38), "w": (255, 255, 255), "b": (0, 56, 168), "n": (0, 40, 104), "g": (0, 122, 61),
     "y": (252, 209, 22), "k": (20, 20, 20), "o": (255, 130, 0), "s": (117, 170, 219), "m": (141, 27, 61),
     "t": (0, 150, 170), "p": (110, 60, 160)}

# code -> design: "h:COLOURS" horizontal stripes top to bottom, "v:COLOURS" vertical stripes left to right,
# "nordic:BG,CROSS[,INNER]", "cross:BG,CROSS[,INNER]" (centred), "canton:COLOURS,CANTON" (stripes with a top-left
# block), "hoist:COLOURS,TRIANGLE" (stripes with a hoist triangle); then optional "|disc:COLOUR", "|star:COLOUR".
FLAGS = {
    "AF": "v:krg", "AL": "h:r|star:k", "DZ": "v:gw|disc:r", "AO": "h:rk|star:y", "AI": "canton:n,n|star:o",
    "AG": "h:krw|star:y", "AR": "h:sws|disc:y", "AM": "h:rbo", "AU": "canton:n,n|star:w", "AT": "h:rwr",
    "AZ": "h:trg|disc:w", "BS": "hoist:tyt,k", "BH": "v:wr", "BD": "h:g|disc:r", "BB": "v:nyn",
    "BY": "h:rrg", "BE": "v:kyr", "BZ": "h:rbbr|disc:w", "BJ": "v:g|star:y", "BM": "canton:r,n",
    "BT": "h:yo", "BO": "h:ryg", "BA": "hoist:b,y", "BW": "h:sksks", "BR": "h:g|disc:y",
    "VG": "canton:n,n", "BN": "h:ywk", "BG": "h:wgr", "BF": "h:rg|star:y", "KH": "h:brrb|disc:w",
    "CM": "v:gry|star:y", "CA": "v:rwr|star:r", "CV": "h:bbwrb|star:y", "KY": "canton:n,n", "TD": "v:byr",
    "CL": "canton:wr,b", "CN": "h:r|star:y", "CO": "h:yybr", "CG": "hoist:yr,g", "CR": "h:bwrrwb",
    "HR": "h:rwb", "CZ": "hoist:wr,b", "DK": "nordic:r,w", "DM": "cross:g,y|disc:r", "DO": "cross:r,w",
    "CD": "h:s|star:y", "EC": "h:yybr|disc:n", "EG": "h:rwk", "SV": "h:bwb", "EE": "h:bkw",
    "SZ": "h:byrryb", "FJ": "canton:s,n", "FI": "nordic:w,b", "FR": "v:bwr", "GA": "h:gyb",
    "GM": "h:rwbwg", "GE": "cross:w,r", "DE": "h:kry", "GH": "h:ryg|star:k", "GR": "h:bwbwbwbwb",
    "GD": "h:ryyr|star:y", "GU": "h:n|disc:s", "GT": "v:sws", "GW": "hoist:yg,r", "GY": "hoist:g,y",
    "HT": "h:br", "HN": "h:bwb|star:b", "HK": "h:r|disc:w", "HU": "h:rwg", "IS": "nordic:b,w,r",
    "IN": "h:owg|disc:n", "ID": "h:rw", "IQ": "h:rwk", "IE": "v:gwo", "IL": "h:wbwwbw",
    "IT": "v:gwr", "JM": "cross:g,y", "JP": "h:w|disc:r", "JO": "hoist:kwg,r", "KZ": "h:t|disc:y",
    "KE": "h:kwrwg", "KR": "h:w|disc:r", "XK": "h:b|star:y", "KW": "hoist:gwr,k", "KG": "h:r|disc:y",
    "LA": "h:rbbr|disc:w", "LV": "h:mmwmm", "LB": "h:rwwr", "LR": "canton:rwrwrwr,n", "LY": "h:rkkg",
    "LT": "h:ygr", "LU": "h:rws", "MO": "h:g|disc:w", "MG": "hoist:rg,w", "MW": "h:krg",
    "MY": "canton:rwrwrwr,n", "MV": "h:r|disc:g", "ML": "v:gyr", "MT": "v:wr", "MR": "h:rggr|star:y",
    "MU": "h:rbyg", "MX": "v:gwr|disc:o", "FM": "h:s|star:w", "MD": "v:byr", "MC": "h:rw",
    "MN": "v:rbr", "ME": "h:r|disc:y", "MS": "canton:n,n", "MA": "h:r|star:g", "MZ": "hoist:gkyk,r",
    "MM": "h:ygr|star:w", "NA": "hoist:bg,r", "NR": "h:nny|star:w", "NP": "h:r|star:w", "NL": "h:rwb",
    "NZ": "canton:n,n|star:r", "NI": "h:bwb|disc:w", "NE": "h:owg|disc:o", "NG": "v:gwg", "MK": "h:r|disc:y",
    "NO": "nordic:r,w,n", "OM": "hoist:wrg,r", "PK": "v:wgg|disc:w", "PW": "h:s|disc:y", "PA": "canton:wr,b",
    "PG": "hoist:r,k", "PY": "h:rwb", "PE": "v:rwr", "PH": "hoist:br,w", "PL": "h:wr", "PT": "v:grr",
    "QA": "v:wm", "RO": "v:byr", "RU": "h:wbr", "RW": "h:ssyg", "ST": "h:gyg|star:k", "SA": "h:g",
    "SN": "v:gyr|star:g", "RS": "h:rbw", "SC": "hoist:byrwg,b", "SL": "h:gwb", "SG": "h:rw|disc:w",
    "SK": "h:wbr", "SI": "h:wbr", "SB": "hoist:bg,y", "ZA": "hoist:rgb,g", "ES": "h:ryyr",
    "LK": "v:goy|disc:m", "KN": "hoist:gr,k", "LC": "h:s|star:y", "VC": "v:byg", "SR": "h:gwrwg|star:y",
    "SE": "nordic:b,y", "CH": "cross:r,w", "TW": "canton:r,b|star:w", "TJ": "h:rwg", "TZ": "hoist:gb,y",
    "TH": "h:rwbbwr", "TL": "hoist:r,k", "TO": "canton:r,w", "TT": "hoist:r,k", "TN": "h:r|disc:w",
    "TR": "h:r|star:w", "TM": "v:gg|star:w", "TC": "canton:n,n", "TV": "canton:s,n", "UG": "h:kyrkyr",
    "UA": "h:by", "AE": "hoist:gwk,r", "GB": "cross:n,w,r", "US": "canton:rwrwrwr,n", "UY": "canton:wbwbw,w",
    "UZ": "h:twg", "VU": "hoist:rg,k", "VE": "h:ybr|star:w", "VN": "h:r|star:y", "YE": "h:rwk",
    "ZM": "h:g|disc:o", "ZW": "hoist:gyrkryg,w", "OTH": "h:s|disc:w",
}


def stripes(colours, vertical=False, x0=-ASPECT, x1=ASPECT, y0=-1.0, y1=1.0):
    layers = []
    n = len(colours)
    for i, c in enumerate(colours):
        if vertical:
            a = x0 + (x1 - x0) * i / n
            b = x0 + (x1 - x0) * (i + 1) / n
            layers.append((ms.rect(a, y0, b, y1), C[c]))
        else:
            a = y1 - (y1 - y0) * i / n
            b = y1 - (y1 - y0) * (i + 1) / n
            layers.append((ms.rect(x0, b, x1, a), C[c]))
    return layers


def design(spec):
    parts = spec.split("|")
    kind, _, args = parts[0].partition(":")
    a = args.split(",")
    if kind == "h":
        layers = stripes(a[0])
    elif kind == "v":
        layers = stripes(a[0], vertical=True)
    elif kind in ("nordic", "cross"):
        x = -0.35 if kind == "nordic" else 0.0
        layers = [(ms.rect(-ASPECT, -1, ASPECT, 1), C[a[0]]),
                  (ms.rect(x - 0.22, -1, x + 0.22, 1), C[a[1]]), (ms.rect(-ASPECT, -0.22, ASPECT, 0.22), C[a[1]])]
        if len(a) > 2:
            layers += [(ms.rect(x - 0.1, -1, x + 0.1, 1), C[a[2]]), (ms.rect(-ASPECT, -0.1, ASPECT, 0.1), C[a[2]])]
    elif kind == "canton":
        layers = stripes(a[0]) + [(ms.rect(-ASPECT, 0.0, 0.0, 1.0), C[a[1]])]
    elif kind == "hoist":
        layers = stripes(a[0]) + [(ms.polygon([(-ASPECT, -1), (-ASPECT, 1), (-0.2, 0)]), C[a[1]])]
    else:
        raise ValueError(spec)
    for extra in parts[1:]:
        what, _, colour = extra.partition(":")
        if what == "disc":
            layers.append((ms.circle(0, 0, 0.42), C[colour]))
        elif what == "star":
            cx = -0.75 if kind == "canton" else 0.0
            cy = 0.5 if kind == "canton" else 0.0
            r = 0.3 if kind == "canton" else 0.45
            layers.append((ms.star(cx, cy, r, r * 0.42), C[colour]))
    # a thin edge so white flags stand out on light panels
    edge = ms.minus(ms.rect(-ASPECT, -1, ASPECT, 1), ms.rect(-ASPECT + 0.05, -0.95, ASPECT - 0.05, 0.95))
    return layers + [(edge, (120, 120, 130))]


def main():
    with open(os.path.join(ROOT, "Plexa", "Countries.json")) as f:
        codes = [c["code"] for c in json.load(f)["countries"]]
    missing = [c for c in codes if c not in FLAGS]
    if missing:
        raise SystemExit("no flag design for " + ", ".join(missing))
    sprites_dir = os.path.join(ROOT, "Sprites")
    ms.SAMPLES = 2
    for code in codes:
        ms.png(os.path.join(sprites_dir, "Flag_" + code + ".png"), ms.render(design(FLAGS[code]), W, H), W, H)
    with open(os.path.join(ROOT, "Atlas", "flags.json"), "w") as f:
        f.write("{\n  \"type\": \"LocalSpriteAtlas\",\n  \"tag\": \"flags\",\n  \"sprites\": [\n")
        f.write(",\n".join("    " + json.dumps({"name": "Flag_" + c, "width": W, "height": H}) for c in codes))
        f.write("\n  ]\n}\n")
    print("wrote %d flags" % len(codes))


if __name__ == "__main__":
    main()
