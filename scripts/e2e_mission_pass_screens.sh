#!/bin/sh
# The pass's screens with the shipped season, from the real start path: level 1 won on the first launch, two wins at
# the pass's level (assets/Scripts/mission_pass_reach.txt), then from copies of that data folder, as the store
# stand-in answers (services.json "store"):
# - success (mission_pass_buy.txt): the pass takes the pending win into check point 1, its free reward is paid once,
#   the premium pass is bought, popups 34 and 33 play, the lives rise by 3, check point 1's premium reward pays once;
# - cancel: nothing is granted and the pass stays free;
# - killAfterPayment: the process ends after the payment; the next start makes the pass premium, once.
# Usage: e2e_mission_pass_screens.sh SANDLOW_BINARY SOURCE_DIR WORK_DIR
set -eu
bin="$1"; src="$(cd "$2" && pwd)"; work="$3"
scripts="$src/assets/Scripts"
fail() { echo "mission pass screens: FAILED: $1" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work/base"
run() {  # run NAME DATA SCRIPT [EXPECTED_EXIT]
  set +e
  (cd "$work" && "$bin" --headless --seed 1 --data-dir "$2" --script "$3" --trace "$work/$1.jsonl" >"$work/$1.log" 2>&1)
  code=$?
  set -e
  [ "$code" = "${4:-0}" ] || { grep -v '^event:' "$work/$1.log" | tail -20 >&2; fail "$1 ended with $code"; }
}
count() { grep -c "\"event\":\"$2\"" "$work/$1.jsonl" 2>/dev/null || true; }
expect() { [ "$(count "$1" "$2")" = "$3" ] || fail "$1: $3 \"$2\" expected, $(count "$1" "$2") found"; }
store() { printf '{"store": {%s}}\n' "$2" >"$1/services.json"; }

run first "$work/base" "$scripts/startup_first_run.txt"
run reach "$work/base" "$scripts/mission_pass_reach.txt"

cp -r "$work/base" "$work/paid"
store "$work/paid" '"purchase": "success"'
run paid "$work/paid" "$scripts/mission_pass_buy.txt"
grep -q '"event":"mission_pass_progress_applied","applied":1' "$work/paid.jsonl" || fail "the pending win was not taken in"
grep -q '"event":"mission_pass_claim","cell":"free","index":1' "$work/paid.jsonl" || fail "no free claim"
grep -q '"event":"reward_granted","coin":100}' "$work/paid.jsonl" || fail "the free reward was not paid"
expect paid mission_pass_message 2
grep -q '"event":"mission_pass_message","rewards":' "$work/paid.jsonl" || fail "no chest bubble"
grep -q '"event":"mission_pass_frame","code":"FrameMP"' "$work/paid.jsonl" || fail "the pass frame was not unlocked"
expect paid mission_pass_activated 1
grep -q '"popup":"MissionPassCompleted"' "$work/paid.jsonl" || fail "no confirmation popup"
grep -q '"popup":"MissionPassActivated"' "$work/paid.jsonl" || fail "no reveal popup"
grep -q '"event":"mission_pass_lives","lives":8' "$work/paid.jsonl" || fail "the lives did not rise by 3 (5 to 8)"
expect paid mission_pass_claim 2
grep -q '"event":"reward_granted","freeze":2' "$work/paid.jsonl" || fail "the premium reward was not paid"
# A build without the renderer skips the pictures (and says so); every other build must have written them.
grep -q "skipped: this build draws nothing" "$work/paid.log" ||
  { [ -s "$work/mission_pass_main.png" ] && [ -s "$work/mission_pass_shop.png" ] &&
    [ -s "$work/mission_pass_activated.png" ]; } || fail "no pictures"

cp -r "$work/base" "$work/cancelled"
store "$work/cancelled" '"purchase": "cancel"'
run cancelled "$work/cancelled" "$scripts/mission_pass_buy_stop.txt"
expect cancelled mission_pass_buy 1
expect cancelled purchase_granted 0
expect cancelled mission_pass_activated 0
grep -q 'isActivePass\\":true' "$work/cancelled/GameEventSystem/missionpass.json" && fail "a cancelled purchase made the pass premium"

cp -r "$work/base" "$work/killed"
store "$work/killed" '"purchase": "success", "killAfterPayment": true'
run killed "$work/killed" "$scripts/mission_pass_buy_stop.txt" 137
expect killed mission_pass_activated 0
store "$work/killed" '"purchase": "success"'
run restart "$work/killed" "$scripts/mission_pass_after_payment.txt"
expect restart purchase_granted 1
expect restart mission_pass_activated 1
run restart_again "$work/killed" "$scripts/mission_pass_after_payment.txt"
expect restart_again purchase_granted 0
expect restart_again mission_pass_activated 0
grep -q 'isActivePass\\":true\|"isActivePass":true' "$work/killed/GameEventSystem/missionpass.json" || fail "the pass is not premium after the restart"
# The payment reached the back end with the restart's sign-in, once, and its record gave the golden name.
records() {
  python3 - "$work/killed/backend/backend.db" "$1" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
rows = [json.loads(d) for (d,) in db.execute("SELECT data FROM documents WHERE collection = '_StorePurchase'")]
print(sum(1 for r in rows if sys.argv[2] in r))
PY
}
[ "$(records uid)" = 1 ] || fail "the back end holds $(records uid) records of the killed payment, not 1"
[ "$(records goldenUntil)" = 1 ] || fail "the back end's record of the killed payment gave no golden name"
grep -q "granted no golden name" "$work/restart.log" && fail "the golden name was refused after the restart"
echo "mission pass screens: ok (pending taken in, free and premium rewards paid once, bought pass with its popups and lives; cancel and kill after payment)"
