#!/bin/sh
# A mission pass season from start to end, from the real start path on an empty data folder: level 1 won on the
# first launch, two wins at the pass's level (assets/Scripts/mission_pass_reach.txt), then
# assets/Scripts/mission_pass_season.txt: the ladder, a free claim, the locked cell's bubble, the info panel and the
# premium shop, the clock past the season's end with the claim-all screen, and the next season. Every pass screen is
# pictured, and the pass's analytics events are read back from the data folder's analytics.jsonl.
# Usage: e2e_mission_pass_season.sh SANDLOW_BINARY SOURCE_DIR WORK_DIR
set -eu
bin="$1"; src="$(cd "$2" && pwd)"; work="$3"
scripts="$src/assets/Scripts"
fail() { echo "mission pass season: FAILED: $1" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work/data"
run() {  # run NAME SCRIPT
  (cd "$work" && "$bin" --headless --seed 1 --data-dir "$work/data" --script "$2" --trace "$work/$1.jsonl" \
    >"$work/$1.log" 2>&1) || { grep -v '^event:' "$work/$1.log" | tail -20 >&2; fail "$1 did not finish"; }
}
run first "$scripts/startup_first_run.txt"
run reach "$scripts/mission_pass_reach.txt"
run season "$scripts/mission_pass_season.txt"

t="$work/season.jsonl"
grep -q '"event":"mission_pass_claim","cell":"free","index":1' "$t" || fail "check point 1's free reward was not claimed"
grep -q '"event":"mission_pass_claim_all"' "$t" || fail "the ended season's rewards were not offered"
grep -q '"event":"mission_pass_progress_created"' "$t" || fail "no fresh season after the end"

a="$work/data/analytics.jsonl"
[ -s "$a" ] || fail "no analytics.jsonl"
has() { grep "\"name\":\"$1\",\"params\":{" "$a" | grep -c "$2" || true; }
[ "$(has pass_view '"name":"rizi_zezi"')" -ge 3 ] || fail "the pass's views (pass_view) did not reach analytics"
[ "$(has pass_activation_view '"name":"rizi_zezi"')" -ge 1 ] || fail "the premium shop's view did not reach analytics"
[ "$(has pass_claim '"type":"free","checkpoint":1')" -ge 1 ] || fail "the free claim (pass_claim) did not reach analytics"
[ "$(has pass '"checkpoint":1,')" -ge 1 ] || fail "check point 1's completion (pass) did not reach analytics"

# A build without the renderer skips the pictures (and says so); every other build must have written them.
if ! grep -q "skipped: this build draws nothing" "$work/season.log"; then
  for p in pass_main pass_claimed pass_bubble pass_info pass_shop pass_claim_all pass_next_season; do
    [ -s "$work/$p.png" ] || fail "no picture $p.png"
  done
fi
echo "mission pass season: ok (ladder, free claim, bubble, info, shop, season end paid, next season; analytics read back)"
