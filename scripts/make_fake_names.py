#!/usr/bin/env python3
"""Writes the live events' table of made-up first names (assets/Configs/GameEvent/GESocial_FakeNames.txt).

4,945 distinct given names composed from syllables, deterministically (same output on every run): 2 to 15 ASCII
letters, 24 double names joined by a hyphen or a space, sorted alphabetically ignoring case, one a line.
"""
import random
import sys
from pathlib import Path

COUNT = 4945
DOUBLE_NAMES = 24
OUT = Path(__file__).resolve().parent.parent / "assets" / "Configs" / "GameEvent" / "GESocial_FakeNames.txt"

ONSETS = ["", "b", "br", "c", "ch", "cl", "d", "dr", "f", "fl", "g", "gr", "h", "j", "k", "l", "m", "n", "p", "r",
          "s", "sh", "st", "t", "th", "v", "w", "z"]
VOWELS = ["a", "e", "i", "o", "u", "ae", "ai", "ea", "ie", "y"]
CODAS = ["", "", "", "l", "n", "r", "s", "th", "ll", "nn", "ss", "x"]
ENDINGS = ["a", "ah", "ine", "elle", "ette", "anna", "ella", "ia", "lyn", "ley", "ie", "y", "ora", "ise", "een"]


def name(rng: random.Random) -> str:
    parts = []
    for _ in range(rng.choice([1, 1, 2, 2, 2, 3])):
        parts.append(rng.choice(ONSETS) + rng.choice(VOWELS) + rng.choice(CODAS))
    if rng.random() < 0.7:
        parts.append(rng.choice(ENDINGS))
    text = "".join(parts)
    return text[:1].upper() + text[1:]


def main() -> int:
    rng = random.Random(20261227)
    names: set[str] = set()
    singles: list[str] = []
    while len(singles) < COUNT - DOUBLE_NAMES:
        n = name(rng)
        if 2 <= len(n) <= 15 and n.lower() not in names:
            names.add(n.lower())
            singles.append(n)
    doubles: list[str] = []
    while len(doubles) < DOUBLE_NAMES:
        a, b = name(rng), name(rng)
        joined = a + rng.choice(["-", " "]) + b
        if 2 <= len(joined) <= 15 and joined.lower() not in names:
            names.add(joined.lower())
            doubles.append(joined)
    table = sorted(singles + doubles, key=lambda s: (s.lower(), s))
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text("\n".join(table) + "\n", encoding="ascii")
    print(f"{OUT}: {len(table)} names")
    return 0


if __name__ == "__main__":
    sys.exit(main())
