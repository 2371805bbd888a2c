#!/bin/sh
# The level loop end to end (assets/Scripts/level_loop.txt) from a fresh data folder, checked from the trace and the
# preference store: level 2 starts at once after the first win, its time-up loss takes one life, the retry none.
# Usage: e2e_level_loop.sh SANDLOW_BINARY SOURCE_DIR DATA_DIR
set -eu
bin="$1"; src="$2"; data="$3"
rm -rf "$data"
out="$("$bin" --headless --seed 1 --data-dir "$data" --script "$src/assets/Scripts/level_loop.txt")"
echo "$out" | grep -v -e prop_eaten -e sound_played -e clock_tick
fail() { echo "level loop: $1" >&2; exit 1; }
has() { echo "$out" | grep -q "$1" || fail "the trace lacks $1"; }
has '"event":"level_won","coins":[0-9]*,"level":1'
has '"event":"level_started","goals":[0-9]*,"level":2,"placement":"Next"'
has '"event":"popup_opened","popup":"TimeUp"'
has '"event":"popup_opened","popup":"Fail"'
has '"event":"level_started","goals":[0-9]*,"level":2,"placement":"Fail"'
lives_taken="$(echo "$out" | grep -c '"event":"life_taken"' || true)"
[ "$lives_taken" -eq 1 ] || fail "expected one life taken, the trace shows $lives_taken"
# The retry comes after the loss in the trace, and no life goes after it.
echo "$out" | sed -n '/"placement":"Fail"/,$p' | grep -q '"life_taken"' && fail "a life was taken for the retry"
hearts="$(sqlite3 "$data/prefs.sqlite" "SELECT value FROM prefs WHERE key='heart'")"
[ "$hearts" = 4 ] || fail "the store holds $hearts lives, expected 4"
level="$(sqlite3 "$data/prefs.sqlite" "SELECT value FROM prefs WHERE key='level'")"
[ "$level" = 1 ] || fail "the store holds level index $level, expected 1"
echo "level loop: ok (one life taken, 4 left, level 2 replayed)"
