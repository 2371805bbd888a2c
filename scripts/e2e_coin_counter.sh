#!/bin/sh
# The coin counter after grants, before any restart (assets/Scripts/coin_counter.txt): a data folder holding level
# index 2 and a full star chest (20 stars), the chest's coins and a coin pack read on the counter. The store must
# hold what the counter showed.
# Needs sqlite3 (scripts/packages.txt).
# Usage: e2e_coin_counter.sh SANDLOW_BINARY SOURCE_DIR DATA_DIR
set -eu
bin="$1"; src="$2"; data="$3"
rm -rf "$data"
mkdir -p "$data"
sqlite3 "$data/prefs.sqlite" \
  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value); INSERT INTO prefs VALUES('level', 0, 2); INSERT INTO prefs VALUES('StarChestProgress', 0, 20);"
"$bin" --headless --seed 1 --data-dir "$data" --script "$src/assets/Scripts/coin_counter.txt" > "$data/run.out" 2>&1 ||
  { tail -20 "$data/run.out"; exit 1; }
grep -q '"event":"chest_claimed"' "$data/run.out" ||
  { echo "coin counter: no chest was claimed"; exit 1; }
coins="$(sqlite3 "$data/prefs.sqlite" "SELECT value FROM prefs WHERE key='coin';")"
[ "$coins" = "1070" ] || { echo "coin counter: the store holds $coins coins, the counter showed 1070"; exit 1; }
echo "coin counter: 70 from the chest, then 1070 with the pack, as stored"
