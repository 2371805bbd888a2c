#!/bin/sh
# An in-level tutorial holds the level (assets/Scripts/level20_tutorial_hold.txt): a data folder holding level index
# 19 (display level 20, the shield unlocks). Checked in the trace: the shield's tutorial starts and holds the level;
# while held the clock neither starts nor ticks, nothing is eaten and the hole stays where it was; the shield's free
# use releases it, the clock starts with its full time and the hole eats.
# Needs sqlite3 (scripts/packages.txt).
# Usage: e2e_tutorial_hold.sh SANDLOW_BINARY SOURCE_DIR DATA_DIR
set -eu
bin="$1"; src="$2"; data="$3"
rm -rf "$data"
mkdir -p "$data"
sqlite3 "$data/prefs.sqlite" \
  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value); INSERT INTO prefs VALUES('level', 0, 19);"
# No remote seasons: the live events' auto-shown popups (the tournament's, from level 10) stay out of this path.
echo '{}' > "$data/remote_config.json"
cd "$data"
"$bin" --headless --seed 1 --data-dir "$data" --script "$src/assets/Scripts/level20_tutorial_hold.txt" \
  --trace trace.jsonl > run.out 2>&1 || { tail -20 run.out; exit 1; }
fail() { echo "tutorial hold: $1" >&2; exit 1; }
grep -v '"event":"sound_played"' trace.jsonl > events.jsonl
grep -q '"event":"tutorial_started","tutorial":"Shield_tutorial"' events.jsonl || fail "the shield's tutorial did not start"
held="$(grep -n '"event":"level_held","held":true' events.jsonl | head -1 | cut -d: -f1)"
freed="$(grep -n '"event":"level_held","held":false' events.jsonl | head -1 | cut -d: -f1)"
[ -n "$held" ] && [ -n "$freed" ] || fail "the level was not held and released"
between="$(sed -n "$((held + 1)),$((freed - 1))p" events.jsonl)"
! echo "$between" | grep -q '"event":"clock_tick"' || fail "the clock ticked while the tutorial held the level"
! echo "$between" | grep -q '"event":"prop_eaten"' || fail "a prop was eaten while the tutorial held the level"
hole() { sed -n "$1p" events.jsonl | grep -o '"hole":\[[^]]*\]'; }
[ "$(hole "$held")" = "$(hole "$freed")" ] || fail "the hole moved while held: $(hole "$held") -> $(hole "$freed")"
sed -n "$((freed - 1))p" events.jsonl | grep -q '"event":"booster_used","booster":"shield","free":true' ||
  fail "the shield's free use did not release it"
! echo "$between" | grep -q '"event":"clock_started"' || fail "the clock started while the tutorial held the level"
sed -n "$((freed + 1)),$((freed + 3))p" events.jsonl | grep -q '"event":"clock_started","remaining":80.0' ||
  fail "the clock did not start with its full 80 s at the release"
sed -n "$freed,\$p" events.jsonl | grep -q '"event":"prop_eaten"' || fail "nothing was eaten after the release"
echo "tutorial hold: clock and hole waited for the shield's free use"
