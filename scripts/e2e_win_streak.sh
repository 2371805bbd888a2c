#!/bin/sh
# The personal win streak end to end, from the real start path with the shipped remote values:
# - a fresh data folder wins level 1 (startup_first_run.txt); then win_streak_climb.txt jumps past the unlock level,
#   wins three levels (the climb to check point 1, its chest claimed once), loses two to the clock (a heart each) and
#   is killed with SIGKILL in a third;
# - win_streak_after_kill.txt: the killed level takes the last heart (the fall, replayed in the popup); the clock
#   past the season's end concludes it, Continue ends it, a new season starts;
# - win_streak_cloud_copy.txt on a copy of the killed run with a pulled cloud copy that lacks check point 1's claim:
#   the copy is adopted and keeps the claim (nothing re-opens, nothing is paid);
# - win_streak_season_end.txt on a copy of the killed run with the top of the ladder reached: the top chest is claimed
#   on the map, the season's end pays the chest below it through the claim-all screen.
# With SANDLOW_E2E_PICTURES=DIR and xvfb-run at hand, win_streak_scroll.txt runs windowed on a copy with ten wins
# pending and writes the pictures of the flight (the map following the avatar, the hearts) into DIR.
# Usage: e2e_win_streak.sh SANDLOW_BINARY SOURCE_DIR WORK_DIR
set -eu
bin="$1"; src="$(cd "$2" && pwd)"; work="$3"
scripts="$src/assets/Scripts"
fail() { echo "win streak: FAILED: $1" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
data="$work/data"
mkdir -p "$data"
# The shipped remote values with the win streak as the only live event: the others' own popups stay out of its path.
python3 "$src/scripts/remote_events_only.py" "$src" "$data" personalwinstreak

"$bin" --headless --seed 1 --data-dir "$data" --script "$scripts/startup_first_run.txt" >"$work/run0.log" 2>&1 ||
  { tail -20 "$work/run0.log" >&2; fail "the first launch did not win level 1"; }

"$bin" --headless --seed 2 --dev-powerups --data-dir "$data" --script "$scripts/win_streak_climb.txt" \
  --trace "$work/run1.jsonl" >"$work/run1.log" 2>&1 &
pid=$!
for _ in $(seq 1 1200); do
  grep -q "suspended in the background" "$work/run1.log" && break
  kill -0 "$pid" 2>/dev/null || { tail -20 "$work/run1.log" >&2; fail "the climb ended before it was killed"; }
  sleep 0.2
done
grep -q "suspended in the background" "$work/run1.log" || { kill -KILL "$pid"; fail "the level never went to the background"; }
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true

t1="$work/run1.jsonl"
[ "$(grep -c '"event":"win_streak_win"' "$t1")" = 3 ] || fail "three wins were not applied"
grep -q '"event":"win_streak_checkpoint","checkpoint":1' "$t1" || fail "check point 1 was not passed"
grep -q '"event":"win_streak_button_climb","from":0,"to":1' "$t1" || fail "the home button did not play the climb"
grep -q '"event":"win_streak_replay","case":1,"from":\[0,1,3\],"to":\[1,0,3\]' "$t1" || fail "the popup did not replay the climb"
grep -q '"event":"win_streak_grant","reason":"chest","rewards":\[{"name":"Coin","quantity":100}\]' "$t1" ||
  fail "the chest's grant is not in the trace"
[ "$(grep -c '"event":"reward_granted"' "$t1")" = 1 ] || fail "the chest was not granted exactly once"
grep -q '"event":"reward_granted","coin":100' "$t1" || fail "the chest did not grant 100 coins"
grep -q '"event":"win_streak_loss","checkpoint":1,"fell":false,"lives":2' "$t1" || fail "the first loss took no heart"
grep -q '"event":"win_streak_loss","checkpoint":1,"fell":false,"lives":1' "$t1" || fail "the second loss took no heart"

# The season's end with the top reached, on a copy taken before the next start applies the kill.
top="$work/data_top"
cp -r "$data" "$top"
python3 - "$top/GameEventSystem/personalwinstreak.json" <<'PY'
import json, sys
path = sys.argv[1]
store = json.load(open(path))
store["CurrentUserProgress"] = json.dumps({"CheckPointIndex": 5, "ProgressInCheckPoint": 6, "Lives": 3,
    "CheckPointHasClaimed": [0, 1, 2, 3], "HighestCheckPointReach": 5}, separators=(",", ":"))
open(path, "w").write(json.dumps(store, separators=(",", ":")))
PY

# A cloud copy pulled before the season was known, at the device's place but without check point 1's claim.
cloud="$work/data_cloud"
cp -r "$data" "$cloud"
sqlite3 -batch "$cloud/prefs.sqlite" "INSERT OR REPLACE INTO prefs VALUES('WinStreakPendingCloud',2,
  '1;0;[];3;1|2026-01-05|day;7;0|5|3|checkpoint|6;3;3;4;4;5;6');" || fail "the cloud copy could not be written"

"$bin" --headless --seed 3 --data-dir "$data" --script "$scripts/win_streak_after_kill.txt" \
  --trace "$work/run2.jsonl" >"$work/run2.log" 2>&1 || { tail -20 "$work/run2.log" >&2; fail "the start after the kill failed"; }
t2="$work/run2.jsonl"
grep -q '"event":"win_streak_loss","checkpoint":1,"fell":true,"lives":3,"step":0' "$t2" ||
  fail "the killed level did not take the last heart and set the climb back to check point 1"
grep -q '"event":"win_streak_replay","case":5' "$t2" || fail "the popup did not replay the fall"
grep -q '"event":"win_streak_concluded"' "$t2" || fail "the season did not conclude past its end"
grep -q '"event":"win_streak_season_end"' "$t2" || fail "Continue did not end the season"
grep -q '"event":"win_streak_new_season"' "$t2" || fail "no new season started"
grep -q '"event":"reward_granted"' "$t2" && fail "a season without chests owed granted something"

"$bin" --headless --seed 5 --data-dir "$cloud" --script "$scripts/win_streak_cloud_copy.txt" \
  --trace "$work/run4.jsonl" >"$work/run4.log" 2>&1 || { tail -20 "$work/run4.log" >&2; fail "the cloud copy's run failed"; }
t4="$work/run4.jsonl"
grep -q '"event":"win_streak_cloud_adopted","checkpoint":1,"claimed":\[0\],"kept":1,"step":0' "$t4" ||
  fail "the cloud copy was not adopted with this device's claim kept"
grep -q '"event":"win_streak_grant"' "$t4" && fail "the cloud copy re-opened a chest"
grep -q '"event":"reward_granted"' "$t4" && fail "the cloud copy paid something"

if [ -n "${SANDLOW_E2E_PICTURES:-}" ] && command -v xvfb-run >/dev/null; then
  pictures="$work/data_pictures"
  cp -r "$cloud" "$pictures"
  sqlite3 -batch "$pictures/prefs.sqlite" "INSERT OR REPLACE INTO prefs VALUES('CloudQuestProgressTemp_0',0,10);"
  mkdir -p "$SANDLOW_E2E_PICTURES"
  (cd "$SANDLOW_E2E_PICTURES" && xvfb-run -a -s "-screen 0 540x960x24" "$bin" --seed 6 --data-dir "$pictures" \
    --script "$scripts/win_streak_scroll.txt" --trace "$work/run5.jsonl" >"$work/run5.log" 2>&1) ||
    { tail -20 "$work/run5.log" >&2; fail "the windowed flight failed"; }
  grep -q '"event":"win_streak_scroll_follow","down":false' "$work/run5.jsonl" || fail "the map did not follow the avatar"
fi

"$bin" --headless --seed 4 --data-dir "$top" --script "$scripts/win_streak_season_end.txt" \
  --trace "$work/run3.jsonl" >"$work/run3.log" 2>&1 || { tail -20 "$work/run3.log" >&2; fail "the season's end on the top failed"; }
t3="$work/run3.jsonl"
grep -q '"event":"win_streak_grant","reason":"chest","rewards":\[{"name":"Coin","quantity":500}' "$t3" ||
  fail "the top chest was not claimed on the map"
grep -q '"event":"reward_granted","coin":500,"growth":2,"heartMinute":60' "$t3" || fail "the top chest's grant is wrong"
grep -q '"event":"live_event_claim_all","id":"personalwinstreak","rewards":\[{"name":"Coin","quantity":300}' "$t3" ||
  fail "the claim-all screen did not list check point 5's chest"
grep '"event":"live_event_claim_all"' "$t3" | grep -q '"quantity":500' && fail "the claim-all screen listed the top chest"
[ "$(grep -c '"event":"reward_granted"' "$t3")" = 2 ] || fail "the two chests were not granted once each"
grep -q '"event":"win_streak_new_season"' "$t3" || fail "no new season after the claim-all"
echo "win streak: ok (climb, chest, hearts, fall after a kill, season end, a cloud copy that re-opens nothing, the top chest on the map and the one below through the claim-all screen)"
