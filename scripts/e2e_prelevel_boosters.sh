#!/bin/sh
# The last pre-level lightning end to end (assets/Scripts/prelevel_last_lightning.txt): a data folder holding level
# index 6 (display level 7) and one lightning. Checked: one use reported, none left and no selection stored, and the
# next pre-level popup offered the purchase for the empty toggle (the script's last step).
# Needs sqlite3 (scripts/packages.txt).
# Usage: e2e_prelevel_boosters.sh SANDLOW_BINARY SOURCE_DIR DATA_DIR
set -eu
bin="$1"; src="$2"; data="$3"
rm -rf "$data"
mkdir -p "$data"
sqlite3 "$data/prefs.sqlite" \
  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value); INSERT INTO prefs VALUES('level', 0, 6); INSERT INTO prefs VALUES('lightning', 0, 1);"
cd "$data"
"$bin" --headless --seed 1 --data-dir "$data" --script "$src/assets/Scripts/prelevel_last_lightning.txt" > run.out 2>&1 ||
  { tail -20 run.out; exit 1; }
fail() { echo "pre-level boosters: $1" >&2; exit 1; }
uses="$(grep -c '"name":"useLightning"' analytics.jsonl || true)"
[ "$uses" = "1" ] || fail "$uses lightning uses reported, 1 expected"
[ "$(sqlite3 prefs.sqlite "SELECT value FROM prefs WHERE key='lightning';")" = "0" ] || fail "lightning left in stock"
[ "$(sqlite3 prefs.sqlite "SELECT COALESCE((SELECT value FROM prefs WHERE key='lightningMinutePrevSelect'), 0);")" = "0" ] ||
  fail "the empty lightning is still selected"
echo "pre-level boosters: the last lightning used once; the next popup shows it off with none in stock"
