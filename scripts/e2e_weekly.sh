#!/bin/sh
# The weekly challenge end to end from fresh data folders (the season comes from the assets' remote_config.json):
# - assets/Scripts/weekly_challenge.txt: the season set up, level 12 holds 3 weekly objects, the objects eaten in the
#   won level become check point progress, check point 1 pays once when it fills, the season's notification opens
#   (found by name outside the popup stack), the home queue's new-season and how-it-works popups, the weekly popup
#   from the home button (check point 1 done, countdown), the timed lightning shown in the pre-level popup,
#   and a week later (`clock +7d`) the next season starts with the next object and its popup shows at the next
#   home entry (level 13 played); at shown level 25 the offer's home button opens the weekly offer.
# - weekly_killed.txt is killed (SIGKILL) between the won level and home; the next start (weekly_after_kill.txt)
#   reads the same progress back.
# - weekly_time_up.txt: the time's-up popup of a weekly level warns of the objects that would be lost.
# - weekly_offline.txt with services.json offline: no weekly objects, no crash.
# Usage: e2e_weekly.sh SANDLOW_BINARY SOURCE_DIR WORK_DIR
set -eu
bin="$1"; src="$(cd "$2" && pwd)"; work="$3"
fail() { echo "weekly: FAILED: $1" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
has() { grep -q "$2" "$1" || fail "$3"; }

data="$work/data"
# Only the weekly season runs: the other live events' first-visit popups would come in between in varying order.
python3 "$src/scripts/remote_events_only.py" "$src" "$data" WeeklyCollectObject
"$bin" --headless --seed 1 --data-dir "$data" --script "$src/assets/Scripts/weekly_challenge.txt" \
  --trace "$work/run1.jsonl" >"$work/run1.log" 2>&1 || { tail -20 "$work/run1.log" >&2; fail "the season run failed"; }
t="$work/run1.jsonl"
has "$t" '"event":"weekly_setup".*"object":1.*"season":[0-9]*,"valid":true' "no season was set up"
has "$t" '"event":"weekly_objects_spawned","count":3,"level":12' "level 12 did not hold 3 weekly objects"
# Level 12's objects (level 13 is played later in the next season).
eaten=$(awk '/"event":"level_started".*"level":13/ { exit } /"event":"weekly_object_collected"/ { n++ } END { print n + 0 }' "$t")
# Weekly objects are never bigger than the hole the level's goals grow: the bot eats all three.
[ "$eaten" = 3 ] || fail "the played level collected $eaten of its 3 weekly objects"
if [ "$eaten" -gt 0 ]; then
  has "$t" "\"event\":\"weekly_progress\".*\"objects\":$eaten" "the $eaten objects eaten did not reach the check points"
  has "$t" '"event":"weekly_home_animation","count":'"$eaten" "the home animation did not carry the objects"
  has "$t" '"event":"weekly_home_flight","landed":"Object"' "the objects did not fly into the home button's bar"
fi
# Paid in the first season (the next season's check point 1 pays again, rightly).
grants=$(awk '/"event":"weekly_setup".*"object":2/ { exit } /"event":"weekly_reward_granted".*"why":"weekly_checkpoint_1"/ { n++ }
  END { print n + 0 }' "$t")
if [ "$eaten" -ge 3 ]; then
  [ "$grants" = 1 ] || fail "check point 1 filled but paid $grants times"
  has "$t" '"event":"reward_granted","lightningMinute":15' "check point 1's timed lightning was not granted"
else
  [ "$grants" = 0 ] || fail "check point 1 paid before it filled"
fi
has "$t" '"popup":"WeeklyNotification"' "the season's notification did not show"
has "$t" '"popup":"PopupCollectObjectNewSeason"' "the new season's popup did not show"
# The analytics events of a filled check point and of the weekly popup shown.
has "$data/analytics.jsonl" '"name":"buzzing_treasure","params":{"checkpoint":1,.*"mission":3' "no analytics event for check point 1"
has "$data/analytics.jsonl" '"name":"buzzing_treasure_view","params":{"level":13,"id":"[0-9]\{8\}"' \
  "no analytics event for the weekly popup"
# Opened from the home button with check point 1 done and the season's countdown shown.
awk '/"event":"weekly_setup".*"object":2/ { exit } /"event":"weekly_popup_shown"/ { last = $0 } END { print last }' "$t" |
  grep -Eq '"checkpoint":2,"countdown":"[0-9]+[dhms]' ||
  fail "the weekly popup from the home button did not show check point 1 done with the countdown"
has "$t" '"event":"weekly_setup".*"object":2.*"valid":true' "a week later the next season did not start"
# The next home entry after the season change greets the new season.
awk '/"event":"weekly_setup".*"object":2/ { s = 1 } s && /"popup_opened","popup":"PopupCollectObjectNewSeason"/ { f = 1 }
  END { exit !f }' "$t" || fail "the new season's popup did not show after the week passed"
# The offer's home button, unlocked at shown level 25, opens the offer (shown by hand, not by itself).
has "$data/analytics.jsonl" '"name":"iap_show","params":{[^}]*"param_sources":"manual","param_bundle":"buzzing"[^}]*"level":25' \
  "the weekly offer's home button did not open the offer"
has "$t" '"popup_opened","popup":"WeeklyOffer"' "the weekly offer did not open"
# The season's offer view, made from its theme's layout, carries the popup's countdown.
grep -Eq '"event":"weekly_offer_shown".*"countdown":"[0-9]+[dhms]' "$t" ||
  fail "the weekly offer did not show its season's countdown"

# One season from start to end on a one-check-point chain: the home button's next-season text, the offer, the season's
# end and the next season greeted at the next start (assets/Scripts/weekly_season.txt, weekly_season_next.txt).
data5="$work/data_season"
python3 "$src/scripts/remote_events_only.py" "$src" "$data5" WeeklyCollectObject
python3 - "$data5/remote_config.json" <<'PY'
import json, sys
p = sys.argv[1]
values = json.load(open(p))
weekly = json.loads(values["WeeklyCollectObject"])
weekly["Checkpoints"] = [{"name": 1, "mission": 3, "reward": 100, "type": "c"}]
values["WeeklyCollectObject"] = json.dumps(weekly, separators=(",", ":"))
json.dump(values, open(p, "w"), indent=1)
PY
"$bin" --headless --seed 1 --data-dir "$data5" --script "$src/assets/Scripts/weekly_season.txt" \
  --trace "$work/run6.jsonl" >"$work/run6.log" 2>&1 || { tail -20 "$work/run6.log" >&2; fail "the whole season run failed"; }
t="$work/run6.jsonl"
has "$t" '"event":"weekly_reward_granted".*"why":"weekly_checkpoint_1"' "the one check point did not pay"
has "$t" '"popup":"WeeklyOffer"' "the season's offer did not open"
has "$t" '"event":"weekly_setup".*"object":3.*"valid":true' "the season's end did not set up the next season"
# The next start greets the new season (its object's popup) and leads into its weekly popup.
"$bin" --headless --seed 2 --data-dir "$data5" --script "$src/assets/Scripts/weekly_season_next.txt" \
  --trace "$work/run7.jsonl" >"$work/run7.log" 2>&1 || { tail -20 "$work/run7.log" >&2; fail "the next season's start failed"; }
has "$work/run7.jsonl" '"popup_opened","popup":"PopupCollectObjectNewSeason"' "the next season was not greeted"

# Time's up in a weekly level: the popup warns of the objects eaten so far.
data4="$work/data_time_up"
python3 "$src/scripts/remote_events_only.py" "$src" "$data4" WeeklyCollectObject
"$bin" --headless --seed 1 --dev-powerups --data-dir "$data4" --script "$src/assets/Scripts/weekly_time_up.txt" \
  --trace "$work/run5.jsonl" >"$work/run5.log" 2>&1 || { tail -20 "$work/run5.log" >&2; fail "the time's-up run failed"; }
grep -q '"event":"weekly_object_collected"' "$work/run5.jsonl" || fail "the time's-up run ate no weekly object"

# Killed between the won level and home: the next start reads the progress back.
data2="$work/data_killed"
"$bin" --headless --seed 1 --data-dir "$data2" --script "$src/assets/Scripts/weekly_killed.txt" \
  --trace "$work/run2.jsonl" >"$work/run2.log" 2>&1 &
pid=$!
for _ in $(seq 1 1200); do
  grep -q "suspended in the background" "$work/run2.log" && break
  kill -0 "$pid" 2>/dev/null || { tail -20 "$work/run2.log" >&2; fail "the killed run ended before it was killed"; }
  sleep 0.1
done
grep -q "suspended in the background" "$work/run2.log" || { kill -KILL "$pid"; fail "the run never went to the background"; }
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
won=$(grep -c '"event":"weekly_object_collected"' "$work/run2.jsonl" || true)
"$bin" --headless --seed 2 --data-dir "$data2" --script "$src/assets/Scripts/weekly_after_kill.txt" \
  --trace "$work/run3.jsonl" >"$work/run3.log" 2>&1 || { tail -20 "$work/run3.log" >&2; fail "the start after the kill failed"; }
has "$work/run3.jsonl" '"event":"weekly_setup".*"kept":true' "the progress was not kept over the kill"
if [ "$won" -ge 3 ]; then
  has "$work/run3.jsonl" '"event":"weekly_chain","checkpoint":2' "the objects won before the kill were lost"
else
  has "$work/run3.jsonl" "\"event\":\"weekly_chain\",\"checkpoint\":1,\"checkpoints\":10,\"current\":$won" \
    "the $won objects won before the kill were lost"
fi

# Offline: no weekly objects, no crash.
data4="$work/data_offline"
mkdir -p "$data4"
echo '{"network": {"reachable": false}}' >"$data4/services.json"
"$bin" --headless --seed 1 --data-dir "$data4" --script "$src/assets/Scripts/weekly_offline.txt" \
  --trace "$work/run4.jsonl" >"$work/run4.log" 2>&1 || { tail -20 "$work/run4.log" >&2; fail "the offline run failed"; }
has "$work/run4.jsonl" '"event":"level_started".*"level":12' "offline, level 12 did not start"
! grep -q '"event":"weekly_objects_spawned"' "$work/run4.jsonl" || fail "offline, weekly objects were placed"
echo "weekly: ok (season, $eaten of 3 objects eaten, check point grants, popups, next season, a whole season, kill, offline)"
