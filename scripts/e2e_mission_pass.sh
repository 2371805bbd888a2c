#!/bin/sh
# The mission pass from the real start path with the shipped season (assets/RemoteConfig): level 1 won on the first
# launch, then
# - assets/Scripts/mission_pass_rules.txt: two won levels at the pass's level reach check point 1 (button, red dot),
#   a third win killed with SIGKILL on the win screen;
# - mission_pass_season_end.txt: the pending win survives the kill; past the season's end the owed free rewards are
#   paid through the claim-all screen and a fresh season starts.
# Usage: e2e_mission_pass.sh SANDLOW_BINARY SOURCE_DIR WORK_DIR
set -eu
bin="$1"; src="$(cd "$2" && pwd)"; work="$3"
fail() { echo "mission pass: FAILED: $1" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
data="$work/data"
mkdir -p "$data"
"$bin" --headless --seed 1 --data-dir "$data" --script "$src/assets/Scripts/startup_first_run.txt" \
  >"$work/run0.log" 2>&1 || { tail -20 "$work/run0.log" >&2; fail "the first launch did not win level 1"; }

"$bin" --headless --seed 2 --data-dir "$data" --script "$src/assets/Scripts/mission_pass_rules.txt" \
  --trace "$work/run1.jsonl" >"$work/run1.log" 2>&1 &
pid=$!
for _ in $(seq 1 1800); do
  grep -q "suspended in the background" "$work/run1.log" && break
  kill -0 "$pid" 2>/dev/null || { tail -30 "$work/run1.log" >&2; fail "the first run ended before it was killed"; }
  sleep 0.1
done
grep -q "suspended in the background" "$work/run1.log" || { kill -KILL "$pid"; fail "the run never went to the background"; }
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true

t1="$work/run1.jsonl"
[ "$(grep -c '"event":"mission_pass_plus","amount":1' "$t1")" = 2 ] || fail "the button did not play the plus of each won level"
grep -q '"event":"mission_pass_progress_applied","applied":1' "$t1" || fail "the pass's first opening did not take the first win in"
grep -q '"event":"mission_pass_button","checkpoint":1,"full":true' "$t1" || fail "the button did not show check point 1 reached"
grep -q '"event":"mission_pass_red_dot","shown":true' "$t1" || fail "no red dot"

"$bin" --headless --seed 3 --data-dir "$data" --script "$src/assets/Scripts/mission_pass_season_end.txt" \
  --trace "$work/run2.jsonl" >"$work/run2.log" 2>&1 || { tail -30 "$work/run2.log" >&2; fail "the start after the kill failed"; }
t2="$work/run2.jsonl"
grep -q '"event":"mission_pass_plus","amount":1' "$t2" || fail "the win before the kill was lost"
grep -q '"event":"mission_pass_checkpoint_reached","index":1' "$t2" || fail "check point 1 was not reached"
grep -q '"event":"mission_pass_claim_all"' "$t2" || fail "the ended season's rewards were not offered"
grep -q '"event":"reward_granted","coin":150' "$t2" || fail "the owed free rewards (50 + 100 coins) were not granted"
grep -q '"event":"mission_pass_progress_created"' "$t2" || fail "no fresh season"
echo "mission pass: ok (check point 1 from two wins, pending win kept over a kill, season end paid, fresh season)"
