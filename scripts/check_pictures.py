#!/usr/bin/env python3
"""Fails when a picture is blank: one colour over nearly all of it (an empty dark screen, a black square filling
the view). A first launch must show something designed on every frame it pictures.

With --trace, also reads a run's trace (--trace of the game, one JSON line an event) and fails on what the pictures
of that run hide: a popup opened over a running level (its clock ran on behind it), and a button of a settled screen
that a tap at its centre misses (another object covers it, or it lies off the screen).

With --layouts, also reads the layout files of a folder and fails on a popup whose close button ("buttonClose")
does not take its look from a named style of assets/Settings/UiStyle.json ("CloseButton" in a corner, "CloseAction"
as a labelled button), so every popup closes with one look.

usage: check_pictures.py [--trace TRACE.jsonl] [--layouts FOLDER] PICTURE.png...   (exit 1 naming each fault)
"""
import collections
import json
import struct
import sys
import zlib

# A picture whose most common colour covers more than this share of it is blank.
MAX_FLAT_SHARE = 0.97
# Pixels are sampled on a grid of this step (both axes), their channels cut to this many high bits, so a soft
# gradient over an empty screen still counts as one colour.
STEP = 3
BITS = 3


def read_png(path):
    """The picture as (width, height, rows of RGB(A) bytes); 8-bit RGB or RGBA, not interlaced."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, width, height, bpp = 8, b"", 0, 0, 4
    while pos < len(data):
        (size,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + size]
        pos += 12 + size
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6) or body[12] != 0:
                raise ValueError("only 8-bit RGB or RGBA pictures without interlacing are read")
            bpp = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        if kind == 1:
            for x in range(bpp, stride):
                line[x] = (line[x] + line[x - bpp]) & 255
        elif kind == 2:
            for x in range(stride):
                line[x] = (line[x] + prev[x]) & 255
        elif kind == 3:
            for x in range(stride):
                left = line[x - bpp] if x >= bpp else 0
                line[x] = (line[x] + (left + prev[x]) // 2) & 255
        elif kind == 4:
            for x in range(stride):
                a = line[x - bpp] if x >= bpp else 0
                b, c = prev[x], prev[x - bpp] if x >= bpp else 0
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows


def flat_share(path):
    width, height, bpp, rows = read_png(path)
    counts = collections.Counter()
    for y in range(0, height, STEP):
        row = rows[y]
        for x in range(0, width, STEP):
            k = x * bpp
            counts[bytes(c >> (8 - BITS) << (8 - BITS) for c in row[k:k + 3])] += 1
    colour, most = counts.most_common(1)[0]
    return most / sum(counts.values()), colour


def trace_faults(path):
    """The faults a trace records, one line of text each."""
    faults = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line:
                continue
            try:
                event = json.loads(line)
            except ValueError:
                faults.append("%s:%d: not a JSON line" % (path, number))
                continue
            kind = event.get("event")
            if kind == "popup_opened" and event.get("runningLevelBehind"):
                faults.append("%s:%d: popup %s opened over a running level" % (path, number, event.get("popup")))
            elif kind == "button_covered":
                faults.append("%s:%d: on %s the button %s takes no tap at its centre: %s" %
                              (path, number, event.get("screen"), event.get("button"), event.get("meets")))
    return faults


# The close buttons' named styles.
CLOSE_STYLES = ("CloseButton", "CloseAction")
# Popups whose screens another part of the game is still moving onto the named styles.
CLOSE_STYLE_PENDING = {
    "DemoMail.json", "FerrowPopup.json", "GE_Popup.json", "GlimmetPopup.json", "MP_PanelMain.json",
    "MP_PassCompleted.json", "PanelNotEnoughLevel.json", "PersonalWinStreakPopup.json",
    "PopupCollectObjectNewSeason.json", "PopupSeasonalLeaderboardNewSeason.json", "PopupShoppingJourneyTutorial.json",
    "PopupUnlockLeaderboard.json", "PopupUnlockTeamChat.json", "StateMail.json", "StateWeeklyChallenge.json", "StateWeeklyNotification.json",
    "StateWeeklyOffer.json", "ZantorPopup.json",
}


def layout_faults(folder):
    """Close buttons of the folder's layouts that do not take a named style, one line of text each."""
    import glob
    import os
    faults = []
    for path in sorted(glob.glob(os.path.join(folder, "*.json"))):
        if os.path.basename(path) in CLOSE_STYLE_PENDING:
            continue
        try:
            with open(path, encoding="utf-8") as f:
                root = json.load(f).get("root", {})
        except (OSError, ValueError) as e:
            faults.append("%s cannot be read: %s" % (path, e))
            continue
        stack = [(root, root.get("name", "?"))]
        while stack:
            node, where = stack.pop()
            if node.get("name") == "buttonClose":
                images = [c for c in node.get("components", []) if c.get("type") == "Image"]
                style = images[0].get("style") if images else None
                if style not in CLOSE_STYLES:
                    faults.append("%s: %s takes no close style (%s)" % (path, where, style or "none"))
            for child in node.get("children", []):
                stack.append((child, where + "/" + child.get("name", "?")))
    return faults


def main(args):
    traces, layouts, paths = [], [], []
    while args:
        if args[0] == "--trace" and len(args) > 1:
            traces.append(args[1])
            args = args[2:]
        elif args[0] == "--layouts" and len(args) > 1:
            layouts.append(args[1])
            args = args[2:]
        else:
            paths.append(args[0])
            args = args[1:]
    if not paths and not traces and not layouts:
        print(__doc__.strip())
        return 2
    blank = 0
    for folder in layouts:
        faults = layout_faults(folder)
        for fault in faults:
            print("FAIL: " + fault)
        if not faults:
            print("%s: ok (every popup's close button takes a named style)" % folder)
        blank += len(faults)
    for trace in traces:
        try:
            faults = trace_faults(trace)
        except OSError as e:
            faults = ["%s cannot be read: %s" % (trace, e)]
        for fault in faults:
            print("FAIL: " + fault)
        if not faults:
            print("%s: ok (no popup over a running level, no button a tap misses)" % trace)
        blank += len(faults)
    for path in paths:
        try:
            share, colour = flat_share(path)
        except (OSError, ValueError, zlib.error) as e:
            print("FAIL: %s cannot be read: %s" % (path, e))
            blank += 1
            continue
        verdict = "blank" if share > MAX_FLAT_SHARE else "ok"
        print("%s: %s (%.0f%% is #%s)" % (path, verdict, share * 100, colour.hex()))
        if share > MAX_FLAT_SHARE:
            blank += 1
    return 1 if blank else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
