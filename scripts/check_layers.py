#!/usr/bin/env python3
"""Fails on any include that reaches up the order of folders.

The orders live in the fenced ```layers blocks of game/README.md and engine/README.md: one folder a line, bottom to
top, the folder first and what it owns after it. A folder includes only itself and the folders above it in the block.
A line "x/*" makes each folder under x one layer of equal rank: siblings, which never include each other.
Between the trees the order is engine < services < game: a tree never includes one above it.

Usage: scripts/check_layers.py [ROOT]   (ROOT: the checkout, by default the one holding this script)
"""

import os
import re
import sys

TREES = ["engine", "services", "game"]  # bottom to top
ORDERED = ["engine", "game"]  # trees with an order of folders of their own
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


class Order:
    """The order of one tree's folders, as read from its README."""

    def __init__(self, tree, readme):
        self.tree = tree
        self.readme = readme
        self.exact = {}  # folder -> rank
        self.siblings = {}  # parent folder -> rank of each folder under it
        rank = 0
        for line in self._block(readme):
            name = line.split()[0].strip("/")
            if name.endswith("/*"):
                self.siblings[name[:-2]] = rank
            else:
                self.exact[name] = rank
            rank += 1
        if rank == 0:
            raise SystemExit(f"{readme}: no ```layers block naming the order of {tree}/")

    @staticmethod
    def _block(readme):
        lines, inside = [], False
        with open(readme, encoding="utf-8") as f:
            for line in f:
                stripped = line.strip()
                if not inside and stripped == "```layers":
                    inside = True
                elif inside and stripped.startswith("```"):
                    return lines
                elif inside and stripped and not stripped.startswith("#"):
                    lines.append(stripped)
        if inside:
            raise SystemExit(f"{readme}: the ```layers block is not closed")
        return lines

    def layer(self, path):
        """(folder, rank) of a path under the tree, or None when no line of the order covers it."""
        parts = path.split("/")[1:-1]  # folders between the tree and the file
        best = None
        for depth in range(len(parts), 0, -1):
            prefix = "/".join(parts[:depth])
            if prefix in self.exact:
                best = (prefix, self.exact[prefix])
                break
            parent = "/".join(parts[: depth - 1])
            if depth >= 2 and parent in self.siblings and depth - 1 < len(parts):
                best = (prefix, self.siblings[parent])
                break
        return best


def sources(root, tree):
    for folder, dirs, files in os.walk(os.path.join(root, tree)):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), root)


def check(root):
    orders = {tree: Order(tree, os.path.join(root, tree, "README.md")) for tree in ORDERED}
    faults = []
    for tree in TREES:
        for path in sources(root, tree):
            here = orders[tree].layer(path) if tree in orders else None
            if tree in orders and here is None:
                faults.append(f"{path}: folder not in the order of {orders[tree].readme}")
                continue
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(1)
                    target_tree = target.split("/")[0]
                    if target_tree not in TREES:
                        continue
                    where = f"{path}:{number}"
                    if TREES.index(target_tree) > TREES.index(tree):
                        faults.append(f"{where}: {tree}/ includes {target_tree}/ above it ({target})")
                        continue
                    if target_tree != tree or tree not in orders:
                        continue
                    there = orders[tree].layer(target)
                    if there is None:
                        faults.append(f"{where}: {target} is in no folder of the order")
                    elif there[0] != here[0] and there[1] > here[1]:
                        faults.append(f"{where}: {tree}/{here[0]} includes {tree}/{there[0]} above it")
                    elif there[0] != here[0] and there[1] == here[1]:
                        faults.append(f"{where}: {tree}/{here[0]} includes its sibling {tree}/{there[0]}")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"layers: {len(faults)} includes break the order (see game/README.md, engine/README.md)", file=sys.stderr)
        return 1
    print("layers: every include of engine/, services/ and game/ keeps the order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
