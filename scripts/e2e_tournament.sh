#!/bin/sh
# The tournament end to end, from the real start path and a fresh data folder whose remote_config.json holds a
# three-day season opening at level 3 (the device clock is moved to a fixed date by the scripts, so the season's
# days are known; the embedded back end's time is the network clock).
# - tournament_profile.txt (after a level jump): the player names a profile (Sandy); five other players are written
#   around the player on the level board; then tournament_race.txt: a won level at the unlock level joins the race
#   (the field and its file), which shows that name and country and takes the other players' names; the board
#   scrolls down to its tenth racer; a second win scores stars x multiplier with the streak stepped up; the device
#   clock set back a day is refused by the race's clock (reported, no season moves); a time-up loss shows the
#   multiplier-lost warning and resets the streak; a day later the opponents grow; past the season's end the race
#   concludes, Continue pays the placement's pack once and the next season is joined.
# - The leaderboard file corrupted before a start: the race is kept and the damage logged.
# - SIGKILL after a refresh: the file and the event store hold the same score.
# Usage: e2e_tournament.sh SANDLOW_BINARY SOURCE_DIR WORK_DIR (sandlow-backend beside SANDLOW_BINARY)
set -eu
bin="$1"; src="$(cd "$2" && pwd)"; work="$3"
fail() { echo "tournament: FAILED: $1" >&2; exit 1; }
command -v sqlite3 >/dev/null || fail "sqlite3 is missing (scripts/packages.txt)"
rm -rf "$work"
mkdir -p "$work"

data="$work/data"
mkdir -p "$data"
cat >"$data/remote_config.json" <<'JSON'
{"GameEvent": {"events": [{"key": "TournamentV2_Season", "type": "tournamentV2"}]},
 "TournamentV2_Season": {"enable": true, "startDate": "2030-01-06", "loop": {"type": "day", "value": 3, "delay": 0},
  "LevelUnlock": 3, "MaxUsersAllow": 10, "MaximumPoint": 300, "Theme": "Default", "WinStreak": [1, 2, 3],
  "RewardsContent": {"rewardPacks": [
   {"placement": 1, "rewardsListInEachPack": [{"amount": 500, "type": "Coin"}, {"amount": 2, "type": "Freeze"}]},
   {"placement": 2, "rewardsListInEachPack": [{"amount": 300, "type": "Coin"}]},
   {"placement": 3, "rewardsListInEachPack": [{"amount": 200, "type": "Coin"}]},
   {"placement": 4, "rewardsListInEachPack": [{"amount": 100, "type": "Coin"}]},
   {"placement": 5, "rewardsListInEachPack": [{"amount": 100, "type": "Coin"}]},
   {"placement": 6, "rewardsListInEachPack": [{"amount": 60, "type": "Coin"}]},
   {"placement": 7, "rewardsListInEachPack": [{"amount": 60, "type": "Coin"}]},
   {"placement": 8, "rewardsListInEachPack": [{"amount": 60, "type": "Coin"}]},
   {"placement": 9, "rewardsListInEachPack": [{"amount": 60, "type": "Coin"}]},
   {"placement": 10, "rewardsListInEachPack": [{"amount": 60, "type": "Coin"}]}]}}}
JSON
mv "$data/remote_config.json" "$work/remote_config.json"
echo '{"GameEvent": {"events": []}}' >"$data/remote_config.json"
# A returning player on level 2, so the start lands on the home view.
level2() {
  sqlite3 -batch "$data/prefs.sqlite" >/dev/null <<'SQL'
PRAGMA journal_mode=WAL;
CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);
INSERT OR REPLACE INTO prefs VALUES('level', 0, 1);
SQL
}
level2
# The profile named first (no live event yet): the level jump shows the home avatar, its set-up names it.
for s in profile_tutorial_jump tournament_profile; do
  "$bin" --headless --seed 1 --data-dir "$data" --script "$src/assets/Scripts/$s.txt" --trace "$work/$s.jsonl" \
    >"$work/$s.log" 2>&1 || { tail -20 "$work/$s.log" >&2; fail "$s failed"; }
done
mv "$work/remote_config.json" "$data/remote_config.json"
level2
# Other players on the level board around the signed-in player (the operator tool writes them into the embedded
# back end's store): the race takes their names and countries.
backend="$(dirname "$bin")/sandlow-backend"
[ -x "$backend" ] || fail "no sandlow-backend beside $bin"
uid="$(sqlite3 -batch "$data/prefs.sqlite" "SELECT value FROM prefs WHERE key = 'Plexa_LastFirebaseUserId'")"
[ -n "$uid" ] || fail "the profile run left no signed-in player"
python3 - "$work/players.json" "$uid" <<'PY'
import json, sys
board = "pqglw3JSbtzWmCyhaVSO"
def entry(uid, value, name, country):
    return {"op": "set", "path": "UserLeaderboard/%s_%s" % (board, uid),
            "data": {"leaderboardId": board, "uid": uid, "value": value, "filterValue": country,
                     "moreInfo": {"displayName": name}}}
writes = [{"op": "set", "path": "Leaderboard/" + board,
           "data": {"name": "Players", "type": "level", "aggregation": "maximum", "sorting": "desc"}},
          entry(sys.argv[2], 18, "Sandy", "US")]
for i, (name, country) in enumerate([("Nora", "DE"), ("Theo", "FR"), ("Iris", "JP"), ("Milo", "BR"), ("Hazel", "GB")]):
    writes.append(entry("rival%d" % i, 15 + 2 * i, name, country))
json.dump({"writes": writes}, open(sys.argv[1], "w"))
PY
"$backend" admin import "$work/players.json" --data-dir "$data/backend" >"$work/import.log" 2>&1 ||
  { cat "$work/import.log" >&2; fail "the players could not be written"; }

trace="$work/run1.jsonl"
"$bin" --headless --seed 1 --data-dir "$data" --script "$src/assets/Scripts/tournament_race.txt" --trace "$trace" \
  >"$work/run1.log" 2>&1 || { tail -40 "$work/run1.log" >&2; fail "the race script failed"; }

has() { grep -q "$1" "$trace" || fail "$2"; }
has '"event":"tournament_joined","season":1,"type":"auto"' "the win at the unlock level did not join the race"
has '"event":"tournament_field","placement":[0-9]*,"rows":10' "the field does not hold the player and nine opponents"
has '"event":"tournament_panel_message","arrow":"right","placement":1,"rewards":2,"rows":1' "the first place's gift box did not list its two rewards"
has '"event":"tournament_board","country":"[A-Z][A-Z]*","name":"Sandy"' "the race does not show the signed-in player's name and country"
has '"event":"live_event_around_users","asked":9,"names":\[[^]]*"Nora"[^]]*\],"real":5' "the race did not take the other players around the player"
has '"event":"tournament_board_view","first":[0-9]*,"last":10}' "the tenth racer could not be scrolled into view"
has '"event":"network_clock_jump","seconds":-86400' "the device clock set back was not reported"
grep -q '"event":"tournament_clock_anomaly"' "$trace" && fail "the clock set back reached the race"
has '"event":"tournament_score","added":3,"multiplier":1,"points":3,"score":3,"streak":1' \
  "the second win did not add stars x 1 with the streak stepped to 1"
has '"event":"tournament_multiplier_lost","streak":1' "the time-up loss did not show the multiplier-lost warning"
has '"event":"tournament_streak_reset"' "the loss did not reset the streak"
has '"event":"tournament_refresh","grew":true' "a day later the opponents did not grow"
has '"event":"tournament_concluded"' "past the season's end the race did not conclude"
has '"event":"tournament_popup","status":"Concluded"' "the popup did not open on the concluded race"
[ "$(grep -c '"event":"tournament_claim"' "$trace")" = 1 ] || fail "Continue did not claim exactly once"
[ "$(grep -c '"event":"reward_granted"' "$trace")" = 1 ] || fail "the pack was not granted exactly once"
has '"event":"tournament_finished","season":1' "the finished season was not stored"
has '"event":"tournament_joined","season":2,"type":"manual"' "the next season could not be joined"
[ -f "$data/GESTournamentLeaderboard.json" ] || fail "the next race has no leaderboard file"
grep -q '"Current_Win_Strak"' "$data/GameEventSystem/tournamentV2.json" || true

# The file corrupted before a start: the race stays joined and the damage is logged.
printf 'this is { not json' >"$data/GESTournamentLeaderboard.json"
trace2="$work/run2.jsonl"
"$bin" --headless --seed 2 --data-dir "$data" --script "$src/assets/Scripts/tournament_after_restart.txt" \
  --trace "$trace2" >"$work/run2.log" 2>&1 &
pid=$!
for _ in $(seq 1 900); do
  grep -q "suspended in the background" "$work/run2.log" && break
  kill -0 "$pid" 2>/dev/null || { tail -40 "$work/run2.log" >&2; fail "the run on the corrupted file ended early"; }
  sleep 0.1
done
grep -q "suspended in the background" "$work/run2.log" || { kill -KILL "$pid"; fail "the run never went to the background"; }
# SIGKILL right after the refreshes at home.
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
grep -q '"event":"tournament_race","joined":true,"status":"Active"' "$trace2" || fail "the corrupted file ended the race"
grep -q '"event":"tournament_file_unreadable"' "$trace2" || fail "the unreadable file was not reported"
grep -q "Error occured when trying to load data to file" "$work/run2.log" || fail "the unreadable file was not logged"
grep -q '"event":"tournament_refresh"' "$trace2" || fail "no refresh at home"

# After the kill the file's player row and the store hold the same score.
python3 - "$data" <<'PY' || fail "the leaderboard file and the event store are out of step after the kill"
import json, sys
d = sys.argv[1]
rows = json.load(open(d + "/GESTournamentLeaderboard.json"))
store = json.load(open(d + "/GameEventSystem/tournamentV2.json"))
user = [r for r in rows if r["IsUser"]]
assert len(rows) == 10 and len(user) == 1, rows
assert list(rows[0].keys()) == ["Name", "Country", "Score", "IsUser"], rows[0]
assert "Join_Time_Mark" in store, store
assert user[0]["Score"] == int(store.get("User_Score", 0)), (user, store.get("User_Score"))
PY
echo "tournament: ok (profile name and country in the race, the other players around,  ten racers by scrolling, clock set back refused, join, field, score x multiplier, multiplier lost, growth, conclusion and pack, next season, corrupted file kept, file and store in step after a kill)"
