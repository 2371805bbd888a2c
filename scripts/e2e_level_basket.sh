#!/bin/sh
# The mini-booster basket end to end (assets/Scripts/level_basket.txt): a store holding a shopping-basket progress
# of 2, level 26 played from the developer switch; the trace shows the items placed, the basket played and a booster
# effect of an eaten battery.
# Usage: e2e_level_basket.sh SANDLOW_BINARY SOURCE_DIR DATA_DIR
set -eu
bin="$1"; src="$2"; data="$3"
rm -rf "$data"
fail() { echo "level basket: $1" >&2; exit 1; }
# A first short run creates the store; the progress is then written as the game writes an int (kind 0).
"$bin" --headless --seed 1 --data-dir "$data" --frames 2 >/dev/null
sqlite3 "$data/prefs.sqlite" "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES('crownLevel', 0, 2)"
out="$("$bin" --headless --seed 1 --data-dir "$data" --level 26 --script "$src/assets/Scripts/level_basket.txt")"
echo "$out" | grep -v -e prop_eaten -e sound_played -e clock_tick
has() { echo "$out" | grep -q "$1" || fail "the trace lacks $1"; }
has '"event":"extra_objects","basket":true,"count":4,"level":26'
has '"event":"basket_played","items":4,"level":26'
has '"event":"booster_effect","kind":"lightning"'
echo "level basket: ok (4 items delivered, a battery eaten)"
