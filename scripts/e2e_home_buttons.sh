#!/bin/sh
# The home's offer buttons (assets/Scripts/home_buttons.txt): a data folder holding level index 29 (display level 30,
# past the starter offer's unlock) and no live event; the starter button reads "SALE" and a countdown that follows
# the clock moved two hours on, and no layout names an unset field.
# Needs sqlite3 (scripts/packages.txt).
# Usage: e2e_home_buttons.sh SANDLOW_BINARY SOURCE_DIR DATA_DIR
set -eu
bin="$1"; src="$2"; data="$3"
rm -rf "$data"
mkdir -p "$data"
python3 "$src/scripts/remote_events_only.py" "$src" "$data"
sh "$src/scripts/e2e_seed_level.sh" "$data" 29
"$bin" --headless --seed 1 --data-dir "$data" --script "$src/assets/Scripts/home_buttons.txt" > "$data/run.out" 2>&1 ||
  { tail -20 "$data/run.out"; echo "home buttons: the run failed"; exit 1; }
fail() { echo "home buttons: $1" >&2; exit 1; }
texts="$(grep '^script: texts:' "$data/run.out")"
first="$(echo "$texts" | sed -n 1p | sed -n 's/.*"SALE", "\([^"]*\)", "Starter".*/\1/p')"
second="$(echo "$texts" | sed -n 2p | sed -n 's/.*"SALE", "\([^"]*\)", "Starter".*/\1/p')"
echo "$first" | grep -Eq '^[0-9]+d [0-9]+h|^[0-9]+h [0-9]+m|^[0-9]+m' || fail "the starter button shows no countdown beside its sale badge ('$first')"
[ -n "$second" ] && [ "$second" != "$first" ] || fail "the starter's countdown did not follow the clock ('$first', then '$second')"
grep -q 'Layout:' "$data/run.out" && { grep 'Layout:' "$data/run.out" | head -5; fail "a layout logged a fault"; }
echo "home buttons: the starter reads SALE and its countdown ($first, then $second)"
