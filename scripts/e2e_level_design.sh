#!/bin/sh
# The level-design program on a copy of the assets the game loads (SANDLOW_ASSETS): level 3 gains a placement and
# another one moves (assets/Scripts/leveldesign_edit.txt), saved into the level database; the game then loads level
# 3 with one placement more, the new one where it was put, the other levels byte for byte as they were. The faults
# script (a placement off the ground, a huge timer, a bomb count past an int, no goal...) is refused line by line,
# each naming the field and its range, and leaves the file alone. A database spoiled by hand is refused by the game
# with a log line: it plays the next playable level instead of stopping on the goal card. Then the edit is pushed to
# the embedded back end's design store (leveldesign_push.txt), the local edit is deleted (the shipped database put
# back), and the design is viewed back from the browser and saved (leveldesign_view.txt), then again through the
# window's store screen (leveldesign_store_window.txt): level 3 is the edited level again. Last, the exchange-form
# check sample and the layout import, which asks before it replaces a layout.
# Usage: e2e_level_design.sh LEVELDESIGN_BINARY SANDLOW_BINARY SOURCE_DIR WORK_DIR
set -eu
tool="$1"; game="$2"; src="$(cd "$3" && pwd)"; work="$4"
scripts="$src/assets/Scripts"
fail() { echo "level design: FAILED: $1" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work/assets/GameAssets" "$work/data"
for f in "$src"/assets/*; do [ "$(basename "$f")" = GameAssets ] || ln -s "$f" "$work/assets/"; done
for f in "$src"/assets/GameAssets/*; do ln -s "$f" "$work/assets/GameAssets/"; done
db="$work/assets/GameAssets/LevelDatabase.json"
rm "$db"
cp "$src/assets/GameAssets/LevelDatabase.json" "$db"
export SANDLOW_ASSETS="$work/assets"

loaded() {  # loaded NAME: the game's level_loaded line of level 3
  "$game" --headless --seed 1 --data-dir "$work/game_$1" --level 3 --seconds 2 --trace "$work/$1.jsonl" \
    >"$work/$1.log" 2>&1 || fail "the game did not run level 3 ($1)"
  grep '"event":"level_loaded"' "$work/$1.jsonl" | head -1
}
placements() { echo "$1" | sed -n 's/.*"placements":\([0-9]*\).*/\1/p'; }
design() {  # design NAME SCRIPT [EXPECTED_EXIT]
  set +e
  (cd "$work" && "$tool" --headless --data-dir "$work/data" --script "$2" >"$work/$1.out" 2>&1)
  code=$?
  set -e
  cat "$work/$1.out"
  [ "$code" = "${3:-0}" ] || fail "$1 ended with $code"
}

before="$(loaded before)"
design edit "$scripts/leveldesign_edit.txt"
grep -q "saved level 3" "$work/edit.out" || fail "level 3 was not saved"
after="$(loaded after)"
[ "$(placements "$after")" = "$(($(placements "$before") + 1))" ] || fail "no placement more: $before / $after"
echo "$after" | grep -q '"last":{"id":"Fruits_Apple","x":2.5,"z":-3.25}' || fail "the new placement is not where it was put"
python3 - "$src/assets/GameAssets/LevelDatabase.json" "$db" <<'PY' || fail "the saved file is not the edit alone"
import json, sys
shipped, edited = (open(p).read().split("\n") for p in sys.argv[1:])
# One level a line: only level 3's line (the fourth) changed.
assert [l for i, l in enumerate(shipped) if i != 3] == [l for i, l in enumerate(edited) if i != 3]
a, b = json.loads(shipped[3].rstrip(",")), json.loads(edited[3].rstrip(","))
assert b["designEdited"] is True and len(b["props"]) == len(a["props"]) + 1
assert b["props"][0]["position"] == {"x": -2.0, "y": a["props"][0]["position"]["y"], "z": 7.0}
assert b["props"][1:-1] == a["props"][1:] and list(b)[:len(a)] == list(a)
PY
cp "$db" "$work/edited.json"

design faults "$scripts/leveldesign_faults.txt" 1
[ "$(grep -c "refused: level 3" "$work/faults.out")" -ge 3 ] || fail "the faults were not named by level"
for refusal in "props\[89\].position.x: 1e+30 is outside the ground, -100 to 100" \
  "props\[89\].position.z: -101 is outside the ground" "props\[0\].position.z: 250 is outside the ground" \
  "timer: -5 is outside 1 to 3600 seconds" "timer: 1e+30 is outside 1 to 3600 seconds" \
  "bombNumber: 99999999999 is outside 0 to 20" "bombNumber: -1 is outside 0 to 20" \
  "goalsUniqueIDs: empty (a level needs at least one goal)" "props\[0\].rotation.y: 1000 is outside -360 to 360" \
  "props\[0\].scale: 1e+09 is outside above 0 to 10" \
  "goalsUniqueIDs: no goal prop is placed in the level; nothing written"; do
  grep -q "refused: level 3: $refusal" "$work/faults.out" || fail "not refused: $refusal"
done
grep -q "bombs 1215752191" "$work/faults.out" && fail "a bomb count wrapped round"
grep -q 'refused: "../../outside"' "$work/faults.out" || fail "a picture name left its folder"
cmp -s "$db" "$work/edited.json" || fail "a refused script changed the file"
[ ! -e "$work/outside.png" ] || fail "a picture was written outside its folder"

# The game meets a level spoiled outside the tool (placements off the ground, then no goal): one log line each, and
# the next playable level is played.
python3 - "$db" "$work/spoiled.json" <<'PY' || fail "cannot spoil a copy"
import json, sys
lines = open(sys.argv[1]).read().split("\n")
level = json.loads(lines[3].rstrip(","))
level["props"][0]["position"] = {"x": 1e30, "y": 0.02, "z": 1e30}
lines[3] = json.dumps(level, separators=(",", ":")) + ","
level = json.loads(lines[4].rstrip(","))
level["goalsUniqueIDs"] = []
lines[4] = json.dumps(level, separators=(",", ":")) + ","
open(sys.argv[2], "w").write("\n".join(lines))
PY
cp "$db" "$work/saved.json"
cp "$work/spoiled.json" "$db"
spoiled="$(loaded spoiled)"
[ -n "$spoiled" ] || fail "the spoiled level left the game without a level"
grep -q "LevelDatabase: level 3 refused: props\[0\].position.x: 1e+30 is outside the ground, -100 to 100; playing level 5 instead" \
  "$work/spoiled.log" "$work/game_spoiled"/*.log 2>/dev/null || fail "the game did not refuse the spoiled level"
grep -q "cannot create std::vector" "$work/spoiled.log" && fail "the spoiled level reached the ground"
cp "$work/saved.json" "$db"

design push "$scripts/leveldesign_push.txt"
grep -q "pushed Level 3 edit: success!" "$work/push.out" || fail "the push did not succeed"
grep -q "page 1: Level 3 edit$" "$work/push.out" || fail "pushing a name twice made two designs"
grep -q "designer@example.com" "$work/push.out" && fail "the e-mail was written out"
cp "$src/assets/GameAssets/LevelDatabase.json" "$db"
design view "$scripts/leveldesign_view.txt"
grep -q "viewing Level 3 edit in level 3" "$work/view.out" || fail "the design was not viewed"
python3 - "$work/edited.json" "$db" <<'PY' || fail "the viewed design is not the edited level"
import json, sys
a, b = (json.loads(open(p).read().split("\n")[3].rstrip(",")) for p in sys.argv[1:])
assert a == b, (set(a) ^ set(b), [k for k in a if a.get(k) != b.get(k)])
PY
# The same through the window's store screen: signed in, the page listed, the design viewed into level 3 and saved.
cp "$src/assets/GameAssets/LevelDatabase.json" "$db"
set +e
(cd "$work" && "$tool" --headless --level 3 --data-dir "$work/data" --script "$scripts/leveldesign_store_window.txt" \
  >"$work/store.out" 2>&1)
code=$?
set -e
cat "$work/store.out"
[ "$code" = 0 ] || fail "the store screen ended with $code"
grep -q "pressed StoreLogin: signed in" "$work/store.out" || fail "the store screen did not sign in"
grep -q "pressed StoreFirst: page 1: Level 3 edit" "$work/store.out" || fail "the store screen did not list the design"
grep -q "pressed StoreView_0: viewing Level 3 edit in level 3" "$work/store.out" || fail "the store screen did not view"
grep -q "design pass 1" "$work/store.out" "$work/data/leveldesign.log" && fail "the password was written out"
python3 - "$work/edited.json" "$db" <<'PY' || fail "the design viewed on the store screen is not the edited level"
import json, sys
a, b = (json.loads(open(p).read().split("\n")[3].rstrip(",")) for p in sys.argv[1:])
assert a == b, [k for k in a if a.get(k) != b.get(k)]
PY
# The exchange-form check of the first shipped level, as the developer's sample scene.
"$game" --headless --dev --sample level-json --data-dir "$work/sample" --seconds 1 >"$work/sample.log" 2>&1 ||
  fail "the level-json sample did not run"
grep -q "Fruits/60/1/60$" "$work/sample.log" || fail "the exchange-form check did not read the level back"
# A design tool's exported screen imported as a layout file (the layouts folder of the copy, never the source's);
# importing it again under the same name asks first.
rm "$work/assets/Layouts"
mkdir "$work/assets/Layouts"
for f in "$src"/assets/Layouts/*; do ln -s "$f" "$work/assets/Layouts/"; done
cat >"$work/export.json" <<'JSON'
{"nodes": [{"type": "rectangle", "name": "Panel", "x": 90, "y": 400, "width": 900, "height": 1000,
            "fills": {"color": {"r": 0.2, "g": 0.1, "b": 0.4, "a": 1}}},
           {"type": "text", "name": "Title", "x": 140, "y": 450, "width": 800, "height": 120, "characters": "Imported",
            "fontSize": 64, "fontWeight": 700, "textAlignHorizontal": "CENTER"}]}
JSON
"$tool" --import-layout "$work/export.json" ImportedScreen >"$work/import.out" || fail "the layout import failed"
python3 -c "import json,sys; d=json.load(open(sys.argv[1])); assert [c['name'] for c in d['root']['children']] == ['Panel', 'Title']" \
  "$work/assets/Layouts/ImportedScreen.json" || fail "the imported layout does not hold the export's nodes"
# A second import of the same name asks first: no answer keeps the file, "y" replaces it.
sed 's/"Imported"/"Imported again"/' "$work/export.json" >"$work/export2.json"
"$tool" --import-layout "$work/export2.json" ImportedScreen </dev/null >"$work/import2.out" && fail "an import replaced a layout unasked"
grep -q "overwrite it? \[y/N\]" "$work/import2.out" || fail "the import did not ask before replacing a layout"
grep -q '"Imported again"' "$work/assets/Layouts/ImportedScreen.json" && fail "an unanswered import replaced the layout"
echo y | "$tool" --import-layout "$work/export2.json" ImportedScreen >"$work/import3.out" || fail "a confirmed import failed"
grep -q '"Imported again"' "$work/assets/Layouts/ImportedScreen.json" || fail "a confirmed import did not replace the layout"
"$tool" --import-layout "$work/export.json" "../escape" >/dev/null && fail "a layout name left the layouts folder"
[ ! -e "$src/assets/Layouts/ImportedScreen.json" ] || fail "the import wrote into the source tree"
echo "level design: passed"
