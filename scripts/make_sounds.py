#!/usr/bin/env python3
"""Writes the small placeholder sound clips of assets/Sounds (mono 16-bit WAV, 11025 Hz).

Each effect is a short tone whose pitch, glide and length come from its name, so every clip sounds different and
the output is the same on every run. Music clips are two-second arpeggio loops. Run from anywhere:
    python3 scripts/make_sounds.py
"""
import math
import os
import struct
import zlib

RATE = 11025

EFFECTS = [
    "Achievement 2", "Basket_Hide", "BtnFallingDown", "Basket_Show", "Bonus_showUp", "Booster_Appear", "Box_Close", "Box_Slide",
    "Bubble Coin 320", "CQ_btnClaimHide", "CQ_btnClaimShow", "ClaimAllReward_GetItem", "Clock 1", "Clock 2",
    "CollectionObject_Punch", "CollectionObject_Show", "Decide", "DigitalAlarm", "Falling_Objects",
    "FloatingReward_GetItem", "Game Collect", "Game Efx Freeze", "Game Efx Hint", "Game Efx Time",
    "Game Over Cartoon 6", "Game jump", "Goal_Card_Completed", "Grab Coins", "Heart_Appear", "Hit_Button_Play",
    "Hole_Eat_Bomb", "Hole_Eat_Goal", "Hole_GrowthUp", "Hole_Hint", "Hole_Level_Up", "Hole_Magnet",
    "Hole_Prebooster_LevelUp", "Hole_revive", "Home Star In", "Home Star Start", "Interface Button",
    "MallPassActived_Show", "Objects_Dropping", "Open Chest 1", "Open Chest 2", "OpenDoublePack", "Pick Coin 3",
    "PiggyBank_showUp", "Puzzle Game Lock", "Shine_Diamond", "Short_Whoosh", "Short_Whoosh_1", "Short_Whoosh_2", "Soft swoosh",
    "Sound 7", "Star Pickup Pop", "Success Ding", "Swoosh 17", "Swoosh Soft", "Tag_Show", "Tap_To_Box",
    "Trans_Appear", "Trans_SwishSoft", "Trans_swoosh 03_1", "Unlock", "Unlock_Collection",
    "Videogame Achievement 1", "Videogame Achievement 2", "Videogame Achievement 3",
    "Weekly challenge animation 2", "Weekly_Fruit_Start", "Weekly_Offer_Start",
    "Weekly_Sweet_Start", "Weekly_Toy_Start", "Win_B", "ZVNX_CollectCoin_1", "ZVNX_CollectCoin_2", "ZVNX_CollectCoin_3",
    "button", "buzzing", "open_popup", "open_shop", "sound_active_pass", "ui_decline",
]
MUSIC = ["gameplay4", "homescreen1", "MusicBG1", "MusicBG2"]


def write_wav(path, samples):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    with open(path, "wb") as f:
        f.write(header + fmt + b"data" + struct.pack("<I", len(data)) + data)


def effect(name):
    h = zlib.crc32(name.encode())
    base = 260 + h % 640
    glide = ((h >> 10) % 200 - 100) / 100.0  # -1..1 octave
    length = 0.12 + ((h >> 18) % 30) / 100.0
    n = int(length * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        freq = base * (2 ** (glide * t))
        phase += 2 * math.pi * freq / RATE
        env = min(1.0, i / (0.005 * RATE)) * (1 - t) ** 2
        out.append(0.45 * env * (math.sin(phase) + 0.3 * math.sin(2 * phase)))
    return out


def music(name):
    h = zlib.crc32(name.encode())
    root = 196 + h % 60
    steps = [0, 4, 7, 12, 7, 4, 0, 7]
    beat = int(0.25 * RATE)
    out = []
    for k, st in enumerate(steps):
        freq = root * 2 ** (st / 12)
        for i in range(beat):
            env = min(1.0, i / 80) * (1 - i / beat) ** 1.5
            out.append(0.25 * env * math.sin(2 * math.pi * freq * (k * beat + i) / RATE))
    return out


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sounds")
    os.makedirs(folder, exist_ok=True)
    for name in EFFECTS:
        write_wav(os.path.join(folder, name + ".wav"), effect(name))
    for name in MUSIC:
        write_wav(os.path.join(folder, name + ".wav"), music(name))


if __name__ == "__main__":
    main()
