#!/bin/sh
# The level's coins on the win popup (assets/Scripts/win_coins.txt): a data folder holding level index 4 (display
# level 5, which has coins), the coins eaten and the level won at once (the developer's win chord); the coins fly into the popup's coin pill, whose
# number ends at the level's coins, and the home's fly-in shows the same coins into the wallet afterwards.
# Needs sqlite3 (scripts/packages.txt).
# Usage: e2e_win_coins.sh SANDLOW_BINARY SOURCE_DIR DATA_DIR
set -eu
bin="$1"; src="$2"; data="$3"
rm -rf "$data"
mkdir -p "$data"
sh "$src/scripts/e2e_seed_level.sh" "$data" 4
cd "$data"
"$bin" --headless --seed 1 --dev-powerups --data-dir "$data" --script "$src/assets/Scripts/win_coins.txt" --trace "$data/t.jsonl" \
  > "$data/run.out" 2>&1 || { tail -20 "$data/run.out"; echo "win coins: the run failed"; exit 1; }
fail() { echo "win coins: $1" >&2; exit 1; }
landed="$(grep '"event":"win_coins_landed"' "$data/t.jsonl" | head -1 | sed 's/.*"coins":\([0-9]*\).*/\1/')"
[ -n "$landed" ] && [ "$landed" -gt 0 ] || fail "no coins landed in the win popup's pill"
shown="$(grep '"event":"level_coins_shown"' "$data/t.jsonl" | head -1 | sed 's/.*"coins":\([0-9]*\).*/\1/')"
[ "$shown" = "$landed" ] || fail "the home's fly-in showed '$shown' coins, the pill $landed"
# The pill reads the level's coins once they have landed (the texts printed after the flight).
grep -q "\"Time left\", \"[0-9:]*\", \"$landed\"" "$data/run.out" || fail "the pill does not read $landed"
# A build without the renderer skips the pictures (and says so); every other build must have written them.
grep -q "skipped: this build draws nothing" "$data/run.out" ||
  for p in win_coins_flying.png win_coins_landed.png; do [ -s "$p" ] || fail "no picture $p"; done
echo "win coins: $landed coins flew into the pill and on to the wallet"
