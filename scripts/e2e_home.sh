#!/bin/sh
# The home screen end to end from fresh data folders, checked from the trace:
# - assets/Scripts/home_after_wins.txt: after two wins the home queue runs as after a win (play delay 4.2 s), the
#   won level's goal props drop, the chests fill, Play is enabled and opens the pre-level popup;
# - assets/Scripts/home_out_of_lives.txt: five lost levels take every life; Play on the home opens the lives popup.
# Usage: e2e_home.sh SANDLOW_BINARY SOURCE_DIR DATA_DIR
set -eu
bin="$1"; src="$2"; data="$3"
fail() { echo "home: $1" >&2; exit 1; }
run() {
    rm -rf "$data/$1"
    out="$("$bin" --headless --seed 1 --data-dir "$data/$1" --script "$src/assets/Scripts/$1.txt")"
    echo "$out" | grep -v -e prop_eaten -e sound_played -e clock_tick
}
has() { echo "$out" | grep -q "$1" || fail "the trace lacks $1"; }

run home_after_wins
has '"event":"home_queue","delay":4\.[12][0-9]*,"win":true'
has '"event":"home_props_drop"'
has '"event":"home_props_landed"'
has '"event":"chest_fill","chest":"level","target":10,"value":3'
has '"event":"chest_fill","chest":"star"'
has '"event":"home_play_enabled"'
has '"event":"popup_opened","popup":"PreBooster"'
echo "$out" | sed -n '/"home_play_enabled"/,$p' | grep -q '"popup":"PreBooster"' || fail "the pre-level popup opened before Play was enabled"

run home_out_of_lives
lives_taken="$(echo "$out" | grep -c '"event":"life_taken"' || true)"
[ "$lives_taken" -eq 5 ] || fail "expected five lives taken, the trace shows $lives_taken"
has '"event":"life_taken","lives":0'
echo "$out" | sed -n '/"view":"Home"/,$p' | grep -q '"popup_opened","popup":"Lives"' || fail "Play on the home did not open the lives popup"
echo "home: ok (queue after a win with the drop and the chest fill, pre-level popup; lives popup without a life)"
