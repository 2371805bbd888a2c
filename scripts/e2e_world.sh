#!/bin/sh
# The level world from empty data folders, checked from the traces: level 1 starts without a touch and level 2's
# clock too, a tutorial holds level 8 against touches until its booster is used, the connectivity probe is online
# with the embedded back end and offline with the back end switched off in services.json, and the bot wins the
# levels that first hold the speed boost, the magnifying glass, both mushrooms and the sliding doors, each
# pick-up's effect once.
# Usage: e2e_world.sh SANDLOW_BINARY SOURCE_DIR WORK_DIR
set -eu
bin="$1"; src="$2"; work="$3"
rm -rf "$work"
mkdir -p "$work"
fail() { echo "world: $1" >&2; exit 1; }
# run NAME SCRIPT [ARGS...]: a fresh data folder (with WORK/NAME.services.json when there is one), trace NAME.jsonl.
run() {
  name="$1"; script="$2"; shift 2
  mkdir -p "$work/$name"
  [ -f "$work/$name.services.json" ] && cp "$work/$name.services.json" "$work/$name/services.json"
  "$bin" --headless --seed 1 --data-dir "$work/$name" --trace "$work/$name.jsonl" \
    --script "$src/assets/Scripts/$script" "$@" > "$work/$name.log" 2>&1 || fail "$name: the run failed, see $work/$name.log"
}
has() { grep -q "$2" "$work/$1.jsonl" || fail "$1: the trace lacks $2"; }
lacks() { ! grep -q "$2" "$work/$1.jsonl" || fail "$1: the trace holds $2"; }
count() { grep -c "$2" "$work/$1.jsonl" || true; }

# Level 1, then level 2: each starts by itself (no touch is sent before either starts).
run first world_first_levels.txt
[ "$(count first '"event":"play_started","by_touch":false')" -ge 2 ] || fail "first: two levels did not start by themselves"
lacks first '"by_touch":true'
has first '"event":"level_started","goals":[0-9]*,"level":2'
has first '"event":"clock_started"'
has first '"event":"connectivity","connected":true'

# A held level: the touch at 8 s changes nothing, the free freeze starts it.
run hold world_tutorial_hold.txt --level 8
has hold '"event":"tutorial_started","tutorial":"Freeze_tutorial"'
sed -n '/"booster_used"/,$p' "$work/hold.jsonl" | grep -q '"event":"play_started"' || fail "hold: the level did not start with the freeze"
sed -n '1,/"booster_used"/p' "$work/hold.jsonl" | grep -q '"event":"play_started"' && fail "hold: the level started before the freeze"

# The back end switched off: the probe reports offline.
echo '{"backend": {"mode": "off"}}' > "$work/offline.services.json"
run offline world_special.txt --level 2
has offline '"event":"connectivity","connected":false'
lacks offline '"event":"connectivity","connected":true'

# Each special piece on the first level that holds it.
for case in 7:SpeedBoost 9:MagnifyingGlass 12:BlindMushroom 14:ReverseMushroom 11:doors; do
  level="${case%%:*}"; kind="${case#*:}"
  run "level$level" world_special.txt --level "$level"
  has "level$level" "\"event\":\"level_won\".*\"level\":$level"
  if [ "$kind" = doors ]; then
    has "level$level" '"event":"doors_opened"'
  else
    n="$(count "level$level" "\"event\":\"special_prop_effect\",\"hole\":true,\"kind\":\"$kind\"")"
    [ "$n" = 1 ] || fail "level $level: the $kind took effect $n times, expected once"
  fi
done
echo "world: ok"
