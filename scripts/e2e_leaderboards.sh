#!/bin/sh
# The leaderboards end to end, checked from the traces. The back end is seeded by the operator tool with a
# 10,000-entry level board, the seasonal board and last season's history (scripts/make_leaderboard_seed.py); the
# boards unlock at their own level 5 (the data folder only leaves the live events out).
# - assets/Scripts/leaderboards.txt: levels won, the unlock pop-up, name and country set, both boards with the own
#   row pinned and ranked, the next level won and the season rank risen after one push, avatar and frame picked and
#   shown on the profile card;
# - the operator turns the season (`admin turn-season`), then assets/Scripts/leaderboards_new_season.txt: the next
#   home entry shows the new season's pop-up with the ended season's podium;
# - assets/Scripts/leaderboards_team.txt: at the teams' level a team is created and ranked on the teams' board.
# Usage: e2e_leaderboards.sh SANDLOW_BINARY BACKEND_BINARY SOURCE_DIR DATA_DIR [server]
# With "server" the game talks to a sandlow-backend process on the same seeded store instead of its embedded one.
set -eu
bin="$1"; backend="$2"; src="$3"; data="$4"; mode="${5:-embedded}"
fail() { echo "leaderboards: $1" >&2; [ -n "${server_pid:-}" ] && kill "$server_pid" 2>/dev/null; exit 1; }
rm -rf "$data"; mkdir -p "$data/game"
# The shipped remote values without live events: their own popups stay out of the boards' path.
python3 "$src/scripts/remote_events_only.py" "$src" "$data/game"
store="$data/game/backend"
python3 "$src/scripts/make_leaderboard_seed.py" "$data/seed.json" 10000
"$backend" admin import "$data/seed.json" --dry-run --data-dir "$store" | grep -q "^ok: would write 10307" || fail "dry run"
"$backend" admin import "$data/seed.json" --data-dir "$store" | grep -q "^ok: wrote 10307" || fail "seed import"
server_pid=""
start_server() {
    rm -f "$data/port"
    "$backend" --data-dir "$store" --port 0 --port-file "$data/port" --max-seconds 600 >/dev/null 2>&1 &
    server_pid=$!
    for _ in $(seq 1 100); do [ -s "$data/port" ] && break; sleep 0.1; done
    [ -s "$data/port" ] || fail "the server did not start"
    printf '{"backend": {"mode": "server", "host": "127.0.0.1", "port": %s}}\n' "$(cat "$data/port")" > "$data/game/services.json"
}
stop_server() { [ -n "$server_pid" ] && kill "$server_pid" && wait "$server_pid" 2>/dev/null || true; server_pid=""; }
# Against a server the game keeps to the wall clock: the server answers in real time, and a slow build's frames
# would otherwise spend a script's waits before an answer can arrive.
pace=""; [ "$mode" = server ] && pace="--realtime"
run() {
    (cd "$data" && "$bin" --headless $pace --seed 1 --data-dir "$data/game" --script "$src/assets/Scripts/$1.txt" \
        --trace "$data/$1.jsonl" > "$data/$1.out" 2>&1) || { tail -5 "$data/$1.out" >&2; fail "$1 failed"; }
    out="$(grep -v -e prop_eaten -e sound_played -e clock_tick "$data/$1.jsonl")"
}
has() { echo "$out" | grep -q "$1" || fail "the trace of $2 lacks $1"; }

[ "$mode" = server ] && start_server
run leaderboards
has '"popup_opened","popup":"PopupUnlockLeaderboard"' leaderboards
has '"profile_saved","success":true,"what":"name"' leaderboards
has '"tutorial_full_screen"' leaderboards
# The season's leaders hold the pass frame: their names show golden.
has '"golden_name"' leaderboards
has '"leaderboard_shown","board":"pqglw3JSbtzWmCyhaVSO","filter":"country"' leaderboards
level_rank="$(echo "$out" | grep '"leaderboard_shown","board":"pqglw3JSbtzWmCyhaVSO","filter":"all"' | head -1 | sed 's/.*"myRank":\([0-9]*\).*/\1/')"
[ -n "$level_rank" ] && [ "$level_rank" -gt 9000 ] || fail "the level board did not pin the player ranked among 10,000 ($level_rank)"
ranks="$(echo "$out" | grep '"leaderboard_shown","board":"SZGuGk3TYfH9nLhxz5yR"' | sed 's/.*"myRank":\([0-9]*\).*/\1/' | awk '$1 > 0' | uniq)"
first="$(echo "$ranks" | head -1)"; last="$(echo "$ranks" | tail -1)"
[ -n "$first" ] && [ "$last" -lt "$first" ] || fail "the season rank did not rise ($first -> $last)"
# Between the two seasonal ranks the new point went out once: every push there carries the same total (a repeat
# after a profile change sends it again, and the board keeps the maximum), one above the first total.
season_pushes() { echo "$out" | grep '"social_leaderboard_push","leaderboard":"SZGuGk3TYfH9nLhxz5yR","success":true' | sed 's/.*"value":\([0-9]*\).*/\1/'; }
totals="$(season_pushes | uniq)"
[ "$(echo "$totals" | wc -l)" -eq 2 ] && [ "$(echo "$totals" | tail -1)" -eq "$(( $(echo "$totals" | head -1) + 1 ))" ] ||
    fail "the season totals pushed were $(echo $totals), not one point more after the win"
has '"profile_saved","success":true,"what":"avatar"' leaderboards
# The editor's pickers are pooled list rows (five cells a row) and its pages a tab group.
has '"profile_list_filled","list":"avatars","rows":2' leaderboards
has '"profile_list_filled","list":"frames","rows":2' leaderboards
has '"tab_shown","tab":"FramesTab"' leaderboards
stop_server
# The ranks shown against the server's own records: the last rank each board showed lies within the places the
# stored entries give the player's stored value (ties share a range).
"$backend" admin export "$data/boards.json" --collection UserLeaderboard --data-dir "$store" | grep -q "^ok:" ||
    fail "export"
server_rank() {  # BOARD FILTER(all|country) [NAME] -> "lowest highest" places of the named entry, or "none"
    python3 - "$data/boards.json" "$1" "$2" "${3:-Sandy}" <<'PY'
import json, sys
path, board, filt, name = sys.argv[1:]
entries = [w["data"] for w in json.load(open(path))["writes"] if w["data"].get("leaderboardId") == board]
mine = [e for e in entries if e.get("displayName") == name]
if not mine or (filt == "country" and not mine[0].get("filterValue")):
    print("none"); sys.exit()
me = mine[0]
if filt == "country":
    entries = [e for e in entries if e.get("filterValue") == me["filterValue"]]
above = sum(1 for e in entries if e["value"] > me["value"])
print(above + 1, above + sum(1 for e in entries if e["value"] == me["value"]))
PY
}
shown_rank() { echo "$out" | grep "\"leaderboard_shown\",\"board\":\"$1\",\"filter\":\"$2\"" | tail -1 | sed 's/.*"myRank":\([0-9]*\).*/\1/'; }
checked=""
for board_filter in pqglw3JSbtzWmCyhaVSO:all pqglw3JSbtzWmCyhaVSO:country SZGuGk3TYfH9nLhxz5yR:all; do
    board=${board_filter%:*}; filter=${board_filter#*:}
    range="$(server_rank "$board" "$filter")"; shown="$(shown_rank "$board" "$filter")"
    if [ "$range" = none ]; then
        # An entry the server keeps without the player's country is on no country board.
        [ "$filter" = country ] || fail "the server holds no entry of the player on $board"
        checked="$checked $filter:not-kept"
        continue
    fi
    set -- $range
    [ -n "$shown" ] && [ "$shown" -ge "$1" ] && [ "$shown" -le "$2" ] ||
        fail "$board ($filter) showed rank $shown, the server's records place the player at $1..$2"
    checked="$checked $filter:$shown"
done

"$backend" admin turn-season SZGuGk3TYfH9nLhxz5yR season-1 --data-dir "$store" | grep -q "^ok:" || fail "turn-season"
[ "$mode" = server ] && start_server
run leaderboards_new_season
has '"seasonal_new_season"' leaderboards_new_season
has '"seasonal_history_loaded","history":"season-1","podium":3' leaderboards_new_season
has '"popup_opened","popup":"PopupSeasonalLeaderboardNewSeason"' leaderboards_new_season
has '"leaderboard_shown","board":"SZGuGk3TYfH9nLhxz5yR".*"season":"season-1"' leaderboards_new_season
stop_server

# The teams' board: a team created at the teams' level is ranked where the server's record of it places it, with
# the sum of its members' levels as its score.
[ "$mode" = server ] && start_server
run leaderboards_team
has '"leaderboard_shown","board":"teamLevelBoard","filter":"all"' leaderboards_team
stop_server
"$backend" admin export "$data/boards.json" --collection UserLeaderboard --data-dir "$store" | grep -q "^ok:" ||
    fail "export after the team run"
range="$(server_rank teamLevelBoard all "Sand Pit")"; shown="$(shown_rank teamLevelBoard all)"
[ "$range" != none ] || fail "the server holds no entry of the player's team"
set -- $range
[ -n "$shown" ] && [ "$shown" -ge "$1" ] && [ "$shown" -le "$2" ] ||
    fail "the teams' board showed rank $shown, the server's records place the team at $1..$2"
# Its one member: the team scores the level the server keeps for him (his entry on the level board).
scores="$(python3 - "$data/boards.json" <<'PY'
import json, sys
entries = [w["data"] for w in json.load(open(sys.argv[1]))["writes"]]
team = [e["value"] for e in entries if e.get("leaderboardId") == "teamLevelBoard" and e.get("displayName") == "Sand Pit"]
me = [e["value"] for e in entries if e.get("leaderboardId") == "pqglw3JSbtzWmCyhaVSO" and e.get("displayName") == "Sandy"]
print(team[0] if team else "none", me[0] if me else "none")
PY
)"
set -- $scores
[ "$1" != none ] && [ "$1" = "$2" ] || fail "the team's score $1 is not its one member's kept level $2"
checked="$checked team:$shown"
echo "leaderboards: ok ($mode: unlock, set-up, level rank $level_rank, season rank $first -> $last season totals $(echo $totals), ranks as the server holds them:$checked, profile; new season)"
