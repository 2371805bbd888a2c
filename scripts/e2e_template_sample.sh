#!/bin/sh
# The template sample pages (`--sample template`, a developer run) from an empty data folder: coins added, one
# upgrade bought (the next stage too dear, its price shown), the game-over page shown with its title, continue and
# no-thanks buttons (each plays the button sound), then hidden; the joystick held to the right, then let go.
# Skins: one bought for 40 coins, one unlocked by two rewarded videos (its count shown), each then without a price.
# Usage: e2e_template_sample.sh SANDLOW_BINARY SOURCE_DIR WORK_DIR
set -eu
game="$1"; src="$(cd "$2" && pwd)"; work="$3"
fail() { echo "template sample: FAILED: $1" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
(cd "$work" && "$game" --headless --dev --sample template --data-dir "$work/data" \
  --script "$src/assets/Scripts/template_sample.txt" >"$work/out.txt" 2>&1) || { cat "$work/out.txt"; fail "the run failed"; }
grep "script:" "$work/out.txt"
grep -q '"Coins: 0", .*"SPEED LV 1", "50"' "$work/out.txt" || fail "the first stage"
grep -q '"Coins: 50", .*"SPEED LV 2", "120"' "$work/out.txt" || fail "the bought stage"
grep -q '"Coins: 10", "+100 coins", "Classic", "Gold", "Video", "1/2"' "$work/out.txt" ||
  fail "the coin skin was not bought or the first video not counted"
grep -q '"Coins: 10", "+100 coins", "Classic", "Gold", "Video", "SPEED' "$work/out.txt" || fail "the video skin did not unlock"
grep -q '"Level failed", "Continue", "No thanks"' "$work/out.txt" || fail "the game-over page did not show"
[ "$(grep -c '"clip":"button"' "$work/out.txt")" -ge 2 ] || fail "the page's buttons played no sound"
grep -q "UIGameOver: closed" "$work/out.txt" || fail "the page did not close"
grep -q '"Joystick: 0\.[5-9][0-9], 0\.00"' "$work/out.txt" || fail "the held joystick gave no input to the right"
[ "$(grep -c '"Joystick: 0\.00, 0\.00"' "$work/out.txt")" -ge 3 ] || fail "the joystick did not rest when let go"
echo "template sample: ok"
