#!/bin/sh
# The team chest end to end, checked from the traces and the store. The operator tool seeds a running season and
# its settings, and puts the player (signed in by a first short run) into a team.
# - assets/Scripts/team_chest.txt: at the joining level the event pop-up lets the player in, two levels won report
#   points, the home button and the chest screen show the fill, the first chest is claimed once (a second claim
#   refused); on the team screen the chat's tag shows, the chest button opens the chest, the leave dialog warns;
# - team_chest_lost_answer.txt: a report whose answer is lost, then the game is killed;
# - team_chest_restart.txt: the report goes out again and the team total counts it once.
# Usage: e2e_team_chest.sh SANDLOW_BINARY BACKEND_BINARY SOURCE_DIR DATA_DIR
set -eu
bin="$1"; backend="$2"; src="$3"; data="$4"
fail() { echo "team chest: $1" >&2; exit 1; }
rm -rf "$data"; mkdir -p "$data/game"
python3 "$src/scripts/remote_events_only.py" "$src" "$data/game"
store="$data/game/backend"
run() {
    (cd "$data" && "$bin" --headless --seed 1 --dev-powerups $2 --data-dir "$data/game" --script "$src/assets/Scripts/$1.txt" \
        --trace "$data/$1.jsonl" > "$data/$1.out" 2>&1) || { tail -5 "$data/$1.out" >&2; fail "$1 failed"; }
    out="$(grep -e team_chest -e social_popup "$data/$1.jsonl" || true)"
}
has() { echo "$out" | grep -q "$1" || fail "the trace of $2 lacks $1"; }
count() { echo "$out" | grep -c "$1" || true; }

# The player's account: a first run signs in.
printf 'wait-popup Loading 10\nwait-view Game 20\nwait 2\nquit\n' > "$data/signin.txt"
(cd "$data" && "$bin" --headless --seed 1 --data-dir "$data/game" --script "$data/signin.txt" > "$data/signin.out" 2>&1) ||
    fail "the sign-in run failed"
"$backend" admin export "$data/users.json" --collection User --data-dir "$store" | grep -q "^ok:" || fail "export"
uid="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["writes"][0]["path"].split("/")[1])' "$data/users.json")"
python3 - "$data/seed.json" "$uid" <<'PY'
import json, sys
path, uid = sys.argv[1], sys.argv[2]
gifts = lambda n, c: [{"nameGift": n, "countGift": c}]
writes = [
    {"op": "set", "path": "GameEvent/Events", "data": {"events": [
        {"seasonId": "tc-1", "type": "teamchest", "seasonOrder": 1,
         "startDate": {"$in": -2 * 86400}, "endDate": {"$in": 5 * 86400}}]}},
    {"op": "set", "path": "Setting/teamchest", "data": {
        "checkpoints": [{"value": 2, "gifts": gifts("coin", 40)}, {"value": 8, "gifts": gifts("coin", 80)},
                        {"value": 20, "gifts": gifts("coin", 200)}],
        "topGifts": [{"minRank": 0, "maxRank": 0, "gifts": gifts("coin", 300)}]}},
    {"op": "set", "path": "UserGuild/team-1", "data": {
        "name": "Holes", "badgeId": "", "isPublic": True, "createdAt": {"$in": -86400},
        "members": [{"uid": uid, "role": "admin", "name": "Sandy", "joinedAt": {"$in": -86400}}],
        "privateData": {"memberCount": 1, "blackList": []}}},
    {"op": "merge", "path": "User/" + uid, "data": {"guild": "team-1", "displayName": "Sandy"}},
]
json.dump({"writes": writes}, open(path, "w"))
PY
"$backend" admin import "$data/seed.json" --data-dir "$store" | grep -q "^ok: wrote 4" || fail "seed import"

pref() {
    python3 - "$data/game/prefs.sqlite" "$1" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, 0, 1)", (sys.argv[2],))
db.commit()
PY
}
# A developer switch sends each claim twice (a double tap): the second must be refused.
pref CheatTeamChestClaimTwice
run team_chest "--dev"
has '"team_chest_season","seasonId":"tc-1"' team_chest
has '"team_chest_register".*"success":true' team_chest
has '"team_chest_report",.*"success":true' team_chest
has '"team_chest_home_button","shown":true,"status":2' team_chest
has '"team_chest_shown".*"reached":1' team_chest
[ "$(count '"team_chest_claim".*"granted":true,"index":0')" -eq 1 ] || fail "the first chest was not granted exactly once"
has '"team_chest_claim","code":"already-exists".*"granted":false,"index":0' team_chest
has '"team_chest_popup","continue":false,"continueLabel":"Join","join":true' team_chest
has '"team_chest_tag"' team_chest
[ "$(count '"social_popup","popup":"TeamChestLayer","shown":true')" -ge 3 ] || fail "the team screen's chest button did not open the chest"
has '"team_chest_leave_warning","shown":true' team_chest

# A report whose answer is lost, the game killed, then restarted: the points count once.
pref CheatTeamChestLoseAnswer
(cd "$data" && exec "$bin" --headless --seed 1 --dev-powerups --dev --data-dir "$data/game" \
    --script "$src/assets/Scripts/team_chest_lost_answer.txt" --trace "$data/team_chest_lost_answer.jsonl" \
    > "$data/team_chest_lost_answer.out" 2>&1) &
pid=$!
for _ in $(seq 1 1800); do
    grep -q "suspended in the background" "$data/team_chest_lost_answer.out" && break
    kill -0 "$pid" 2>/dev/null || fail "the lost-answer run ended before it was killed"
    sleep 0.1
done
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
out="$(grep team_chest "$data/team_chest_lost_answer.jsonl" || true)"
has '"team_chest_answer_lost"' team_chest_lost_answer
lost="$(echo "$out" | grep '"team_chest_report_sent"' | tail -1 | sed 's/.*"points":\([0-9]*\).*/\1/')"
run team_chest_restart ""
has '"team_chest_report",.*"duplicate":true.*"success":true' team_chest_restart
"$backend" admin export "$data/chest.json" --collection UserEvent --data-dir "$store" | grep -q "^ok:" || fail "export"
total="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["writes"][0]["data"]["info"]["totalScore"])' "$data/chest.json")"
sent="$(cat "$data"/team_chest.jsonl "$data"/team_chest_restart.jsonl | grep '"team_chest_report",.*"success":true' |
    grep -v '"duplicate":true' | sed 's/.*"accepted":\([0-9]*\).*/\1/' | paste -sd+ | bc)"
[ "$total" -eq "$((sent + lost))" ] || fail "the team total $total is not the points accepted ($sent) and the lost report's ($lost)"
echo "team chest: ok (reports, first chest claimed once, lost answer counted once: total $total)"
