#!/bin/sh
# The coin counter after grants, before any restart (assets/Scripts/coin_counter.txt): from an empty data folder,
# two levels won, the star chest's coins and a coin pack read on the counter. The store must hold what the counter
# showed.
# Needs sqlite3 (scripts/packages.txt).
# Usage: e2e_coin_counter.sh SANDLOW_BINARY SOURCE_DIR DATA_DIR
set -eu
bin="$1"; src="$2"; data="$3"
rm -rf "$data"
mkdir -p "$data"
"$bin" --headless --seed 1 --dev-powerups --data-dir "$data" --script "$src/assets/Scripts/coin_counter.txt" > "$data/run.out" 2>&1 ||
  { tail -20 "$data/run.out"; exit 1; }
grep -q '"event":"chest_claimed"' "$data/run.out" ||
  { echo "coin counter: no chest was claimed"; exit 1; }
rolled="$(grep -o '"event":"chest_claimed","coins":[0-9]*' "$data/run.out" | head -1 | sed 's/.*://')"
total=$((rolled + 1000))
# Each printed line lists the visible texts: the counter must read the chest's coins, then the total with the pack.
shown() { grep '^script: texts: ' "$data/run.out" | sed -n "$1p"; }
shown 1 | grep -q "\"$rolled\"" || { echo "coin counter: after the chest it did not read $rolled: $(shown 1)"; exit 1; }
shown 2 | grep -q "\"$total\"" || { echo "coin counter: after the pack it did not read $total: $(shown 2)"; exit 1; }
coins="$(sqlite3 "$data/prefs.sqlite" "SELECT value FROM prefs WHERE key='coin';")"
[ "$coins" = "$total" ] || { echo "coin counter: the store holds $coins coins, the counter showed $total"; exit 1; }
echo "coin counter: $rolled from the chest, then $total with the pack, as stored"
