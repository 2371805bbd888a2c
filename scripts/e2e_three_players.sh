#!/bin/sh
# Three players of one team on the wall clock (assets/Scripts/three_players_ann.txt, _bob.txt, _cy.txt), each from a
# fresh data folder (level 1, the profile, level 25 as in e2e_two_players.sh); then Ann creates "Burrow Crew", Bob and Cy find it by a search and join, the
# header of every player shows all three, everyone types a burst of chat lines while the server is SIGKILLed and
# started again, Bob asks for a life, Ann gives it and Bob claims it with "Claim All".
# Checked afterwards (scripts/three_players_check.py): every line a sender saw confirmed is on every other player's
# chat list once and in the order it was typed.
# With "two-servers" the players sit on two sandlow-backend servers on one throw-away PostgreSQL (Ann and Cy on a,
# Bob on b): what one server commits reaches the other's live queries through the database; server a is the one
# restarted.
# Usage: e2e_three_players.sh SANDLOW_BINARY BACKEND_BINARY SOURCE_DIR WORK_DIR [two-servers]
set -eu
bin="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; backend="$2"; src="$3"; work="$4"
mode="${5:-one-server}"
# Wall-clock seconds for the whole scenario; SANDLOW_E2E_SLOWDOWN stretches it for a slower build.
bound=$((200 * ${SANDLOW_E2E_SLOWDOWN:-1}))
players="ann bob cy"
fail() { echo "three_players ($mode): $1" >&2; exit 1; }
skip() { echo "three_players ($mode): skipped: $1" >&2; exit 77; }
rm -rf "$work"; mkdir -p "$work/sync"
server_pid=""; server_b_pid=""; pids=""; pg_dir=""
cleanup() {
    for pid in $pids $server_pid $server_b_pid; do kill "$pid" 2>/dev/null || true; done
    [ -z "$pg_dir" ] || "$src/tests/services/backend/pg_cluster.sh" stop "$pg_dir" >/dev/null 2>&1 || true
}
trap cleanup EXIT

# start_server NAME PORT [ARGS...]: its pid in `new_pid`, its port in `port`.
start_server() {
    name="$1"; want="$2"; shift 2
    mkdir -p "$work/$name"
    rm -f "$work/$name.port"
    "$backend" --data-dir "$work/$name" --port "$want" --port-file "$work/$name.port" --max-seconds 600 "$@" \
        >> "$work/$name.log" 2>&1 &
    new_pid=$!
    i=0
    while [ ! -s "$work/$name.port" ] && [ $i -lt 200 ]; do
        kill -0 "$new_pid" 2>/dev/null || fail "sandlow-backend $name did not start: $(tail -3 "$work/$name.log")"
        sleep 0.05; i=$((i + 1))
    done
    [ -s "$work/$name.port" ] || fail "sandlow-backend $name wrote no port within 10 s"
    port="$(cat "$work/$name.port")"
}

server_args=""
if [ "$mode" = two-servers ]; then
    ls -d /usr/lib/postgresql/*/bin >/dev/null 2>&1 || skip "PostgreSQL is not installed (scripts/packages.txt lists it)"
    pg_dir="/tmp/sandlow-three-players-$$"
    "$src/tests/services/backend/pg_cluster.sh" start "$pg_dir" || fail "no PostgreSQL cluster"
    key() { od -An -N24 -tx1 /dev/urandom | tr -d ' \n'; }
    printf '{"secret": "%s", "active": "k1", "keys": {"k1": "%s"}}\n' "$(key)" "$(key)" > "$work/keys.json"
    chmod 600 "$work/keys.json"
    export SANDLOW_BACKEND_PG="host=$pg_dir user=sandlow dbname=postgres"
    server_args="--store postgres --key-file $work/keys.json"
    # shellcheck disable=SC2086
    start_server server 0 $server_args; server_pid=$new_pid; port_a=$port
    # shellcheck disable=SC2086
    start_server server_b 0 $server_args; server_b_pid=$new_pid; port_b=$port
else
    start_server server 0; server_pid=$new_pid; port_a=$port; port_b=$port
fi

# Each player's folder points at its server; no live event's popup; the leaderboard level lowered (the players'
# profiles are set up from the boards, as in e2e_two_players.sh).
for p in $players; do
    mkdir -p "$work/$p"
    entrance="$port_a"; [ $p = bob ] && entrance="$port_b"
    printf '{"backend": {"mode": "server", "host": "127.0.0.1", "port": %s}}\n' "$entrance" > "$work/$p/services.json"
    python3 "$src/scripts/remote_events_only.py" "$src" "$work/$p" > /dev/null
    python3 - "$work/$p/remote_config.json" <<'PY'
import json, sys
values = json.load(open(sys.argv[1]))
values["LevelShowLeaderboard"] = "1"
json.dump(values, open(sys.argv[1], "w"), indent=1)
PY
done
for p in $players; do
    ( "$bin" --headless --realtime --dev-powerups --seed 1 --sync-dir "$work/sync" --data-dir "$work/$p" \
        --trace "$work/$p/trace.jsonl" --script "$src/assets/Scripts/three_players_$p.txt" > "$work/$p/run.out" 2>&1
      echo $? > "$work/$p/code" ) &
    pids="$pids $!"
done

# grant_level NAME: the server counts only the levels it saw won; the scripts' developer jump to level 25 is granted
# by the operator (as a kept save from before the server counted), then the script goes on.
store_args="--data-dir $work/server"; [ "$mode" = one-server ] || store_args="--store postgres"
grant_level() {
    uid="$(grep '"event":"social_sign_in"' "$work/$1/trace.jsonl" | grep '"success":true' |
        sed -n 's/.*"uid":"\([^"]*\)".*/\1/p' | tail -1)"
    [ -n "$uid" ] || fail "$1 signalled a win before signing in"
    printf '{"writes": [{"op": "merge", "path": "_Progress/%s", "data": {"level": 25}}]}\n' "$uid" > "$work/grant_$1.json"
    # shellcheck disable=SC2086
    "$backend" admin import "$work/grant_$1.json" $store_args | grep -q "^ok:" || fail "the level grant of $1"
    touch "$work/sync/.$1-level.tmp" && mv "$work/sync/.$1-level.tmp" "$work/sync/$1-level"
}

started=$(date +%s)
left="$pids"
while [ -n "$left" ]; do
    for p in $players; do
        if [ -f "$work/sync/$p-won" ] && [ ! -f "$work/sync/$p-level" ]; then grant_level $p; fi
    done
    if [ -f "$work/sync/kill-server" ] && [ ! -f "$work/sync/server-down" ]; then
        kill -9 "$server_pid"; wait "$server_pid" 2>/dev/null || true
        touch "$work/sync/.down.tmp" && mv "$work/sync/.down.tmp" "$work/sync/server-down"
        # Away for two seconds while the players type (short: another process could take the free port meanwhile).
        sleep 2
        # shellcheck disable=SC2086
        start_server server "$port_a" $server_args; server_pid=$new_pid
        [ "$port" = "$port_a" ] || fail "the server came back on port $port, not $port_a"
        touch "$work/sync/.back.tmp" && mv "$work/sync/.back.tmp" "$work/sync/server-back"
    fi
    still=""
    for pid in $left; do
        if kill -0 "$pid" 2>/dev/null; then still="$still $pid"; else wait "$pid" || true; fi
    done
    left="$still"
    if [ $(( $(date +%s) - started )) -gt $bound ]; then
        for p in $players; do echo "--- $p:" >&2; grep -v '^event: ' "$work/$p/run.out" | tail -5 >&2; done
        fail "the scenario did not end within $bound s"
    fi
    sleep 0.1
done
for p in $players; do
    [ "$(cat "$work/$p/code" 2>/dev/null)" = 0 ] || {
        echo "--- $p:" >&2; grep -v '^event: ' "$work/$p/run.out" | tail -8 >&2
        for log in server server_b; do [ -f "$work/$log.log" ] && { echo "--- $log:" >&2; tail -5 "$work/$log.log" >&2; }; done
        fail "$p's script failed"
    }
done
python3 "$src/scripts/three_players_check.py" "$work" $players || fail "the chat lists do not hold every line (above)"
echo "three_players ($mode): ok"
