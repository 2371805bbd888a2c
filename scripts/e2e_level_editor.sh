#!/bin/sh
# The level-design program's window, headless (assets/Scripts/leveldesign_window.txt on a copy of the level
# database): a prop placed from the palette with the mouse, another dragged, the timer typed, saved, the level
# played in the same window by the level bot and won, back to editing. The saved file holds the edit: level 3 has
# one placement more, the apple last where it was clicked, the grape where it was dropped, the timer 45.
# Usage: e2e_level_editor.sh LEVELDESIGN_BINARY SOURCE_DIR WORK_DIR
set -eu
tool="$1"; src="$(cd "$2" && pwd)"; work="$3"
fail() { echo "level editor: FAILED: $1" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
cp "$src/assets/GameAssets/LevelDatabase.json" "$work/db.json"
set +e
(cd "$work" && "$tool" --headless --level 3 --db "$work/db.json" --data-dir "$work/data" --trace "$work/t.jsonl" \
  --script "$src/assets/Scripts/leveldesign_window.txt" >"$work/out.txt" 2>&1)
code=$?
set -e
cat "$work/out.txt"
[ "$code" = 0 ] || fail "the editor ended with $code"
grep -q "click-world: placed Fruits_Apple at 2.500 -3.250" "$work/out.txt" || fail "no apple placed by the click"
grep -q "drag-world: moved 0 to -3.00 4.00" "$work/out.txt" || fail "the drag did not move the grape"
grep -q "pressed Undo: undone" "$work/out.txt" || fail "undo"
grep -q '"event":"level_won","coins":[0-9]*,"level":3' "$work/t.jsonl" || fail "the bot did not win the played level"
grep '"event":"level_loaded"' "$work/t.jsonl" | grep -q '"clock":45.0,"last":{"id":"Fruits_Apple","x":2.5,"z":-3.25},"level":3,"placements":89' ||
  fail "the played level is not the edited one"
python3 - "$work/db.json" <<'PY' || fail "the saved file does not hold the edit"
import json, sys
level = json.load(open(sys.argv[1]))["levels"][2]
assert len(level["props"]) == 89, len(level["props"])
last, first = level["props"][-1], level["props"][0]
assert last["propUniqueID"] == "Fruits_Apple" and abs(last["position"]["x"] - 2.5) < 1e-6, last
assert abs(first["position"]["x"] + 3) < 1e-3 and abs(first["position"]["z"] - 4) < 1e-3, first
assert first["rotation"]["y"] == 1.821, first
assert level["timer"] == 45 and level["designEdited"] is True
PY
[ ! -f "$work/editor.png" ] || [ -s "$work/editor.png" ] || fail "empty picture"
echo "level editor: ok"
