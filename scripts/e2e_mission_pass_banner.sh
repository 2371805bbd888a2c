#!/bin/sh
# The pass's banner on the continue screen, from the real start path with only the pass among the live events:
# first launch, then assets/Scripts/mission_pass_banner.txt with the store stand-in answering success. The banner
# shows while the pass can be bought and hides once it is premium; the buy panel opens from it in place; the pass
# is activated once; the confirmation opens no reveal during the level.
# Usage: e2e_mission_pass_banner.sh SANDLOW_BINARY SOURCE_DIR WORK_DIR
set -eu
bin="$1"; src="$(cd "$2" && pwd)"; work="$3"
fail() { echo "mission pass banner: FAILED: $1" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work/data"
python3 "$src/scripts/remote_events_only.py" "$src" "$work/data" MissionPass
run() {  # run NAME SCRIPT
  (cd "$work" && "$bin" --headless --seed 1 --data-dir "$work/data" --script "$2" --trace "$work/$1.jsonl" \
    >"$work/$1.log" 2>&1) || { grep -v '^event:' "$work/$1.log" | tail -20 >&2; fail "$1 did not run through"; }
}
count() { grep -c "\"event\":\"$2\"" "$work/$1.jsonl" 2>/dev/null || true; }
expect() { [ "$(count "$1" "$2")" = "$3" ] || fail "$1: $3 \"$2\" expected, $(count "$1" "$2") found"; }

run first "$src/assets/Scripts/startup_first_run.txt"
printf '{"store": {"purchase": "success"}}\n' >"$work/data/services.json"
run banner "$src/assets/Scripts/mission_pass_banner.txt"
grep -q '"event":"mission_pass_banner","shown":true' "$work/banner.jsonl" || fail "no banner on the continue screen"
grep -q '"event":"mission_pass_shop","from":"continue","open":true' "$work/banner.jsonl" || fail "no buy panel"
expect banner mission_pass_buy 1
expect banner mission_pass_activated 1
grep -q '"event":"mission_pass_banner","shown":false' "$work/banner.jsonl" || fail "the banner stayed after the buy"
grep -q '"popup":"MissionPassActivated"' "$work/banner.jsonl" && fail "the reveal opened during the level"
grep -q 'isActivePass\\":true' "$work/data/GameEventSystem/missionpass.json" || fail "the pass is not premium"
grep -q "skipped: this build draws nothing" "$work/banner.log" ||
  { [ -s "$work/mission_pass_banner.png" ] && [ -s "$work/mission_pass_banner_shop.png" ]; } || fail "no pictures"
echo "mission pass banner: passed"
