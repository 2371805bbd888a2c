#!/bin/sh
# Two players on one sandlow-backend (assets/Scripts/two_players_alice.txt and two_players_bob.txt): the harness
# starts the server on 127.0.0.1, gives each game a fresh data folder pointing at it, runs both headless on the wall
# clock with a shared sync folder, and plays the server's part of the scenario: when a script signals
# "kill-server" the server is SIGKILLed and started again on the same folder and port, then "server-back" is
# signalled. Both games must end within the wall-clock bound; the traces are checked afterwards.
# On failure it names the process and its last lines, and keeps the traces, logs and the server's log in WORK_DIR.
# Usage: e2e_two_players.sh SANDLOW_BINARY BACKEND_BINARY SOURCE_DIR WORK_DIR [--store postgres --pg CONNINFO]
set -eu
bin="$1"; backend="$2"; src="$3"; work="$4"; shift 4
store_args="$*"
bound=180
fail() { echo "two_players: $1" >&2; exit 1; }
rm -rf "$work"; mkdir -p "$work/sync" "$work/server"
server_pid=""; alice_pid=""; bob_pid=""
cleanup() {
    for pid in $alice_pid $bob_pid $server_pid; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

start_server() {
    rm -f "$work/server.port"
    # shellcheck disable=SC2086
    "$backend" --data-dir "$work/server" --port "$1" --port-file "$work/server.port" --max-seconds 600 $store_args \
        >> "$work/server.log" 2>&1 &
    server_pid=$!
    i=0
    while [ ! -s "$work/server.port" ] && [ $i -lt 200 ]; do
        kill -0 "$server_pid" 2>/dev/null || fail "sandlow-backend did not start: $(tail -3 "$work/server.log")"
        sleep 0.05; i=$((i + 1))
    done
    [ -s "$work/server.port" ] || fail "sandlow-backend wrote no port within 10 s"
    port="$(cat "$work/server.port")"
}
start_server 0
first_port="$port"

# The players' folders: the server's address, and the team and leaderboard levels lowered so that both meet early.
for p in alice bob; do
    mkdir -p "$work/$p"
    printf '{"backend": {"mode": "server", "host": "127.0.0.1", "port": %s}}\n' "$port" > "$work/$p/services.json"
    printf '{"LevelShowTeam": 1, "LevelShowLeaderboard": 1}\n' > "$work/$p/remote_config.json"
done
play() {
    "$bin" --headless --realtime --seed 1 --sync-dir "$work/sync" --data-dir "$work/$1" --trace "$work/$1/trace.jsonl" \
        --script "$src/assets/Scripts/two_players_$1.txt" > "$work/$1/run.out" 2>&1 &
}
play alice; alice_pid=$!
play bob; bob_pid=$!

started=$(date +%s)
alice_code=""; bob_code=""
while [ -z "$alice_code" ] || [ -z "$bob_code" ]; do
    if [ -f "$work/sync/kill-server" ] && [ ! -f "$work/sync/server-back" ]; then
        kill -9 "$server_pid"; wait "$server_pid" 2>/dev/null || true
        start_server "$first_port"
        [ "$port" = "$first_port" ] || fail "the server came back on port $port, not $first_port"
        touch "$work/sync/.server-back.tmp" && mv "$work/sync/.server-back.tmp" "$work/sync/server-back"
    fi
    if [ -z "$alice_code" ] && ! kill -0 "$alice_pid" 2>/dev/null; then
        wait "$alice_pid" && alice_code=0 || alice_code=$?
    fi
    if [ -z "$bob_code" ] && ! kill -0 "$bob_pid" 2>/dev/null; then
        wait "$bob_pid" && bob_code=0 || bob_code=$?
    fi
    if [ $(( $(date +%s) - started )) -gt $bound ]; then
        for p in alice bob; do echo "--- $p:" >&2; tail -5 "$work/$p/run.out" >&2; done
        fail "the scenario did not end within $bound s"
    fi
    sleep 0.1
done
for p in alice bob; do
    code=$alice_code; [ $p = bob ] && code=$bob_code
    if [ "$code" != 0 ]; then
        echo "--- $p failed (exit $code):" >&2
        grep -v '^event: ' "$work/$p/run.out" | tail -8 >&2
        echo "--- server:" >&2; tail -5 "$work/server.log" >&2
        fail "$p's script failed"
    fi
done

uid_of() {
    grep '"event":"social_sign_in"' "$work/$1/trace.jsonl" | grep '"success":true' |
        sed -n 's/.*"uid":"\([^"]*\)".*/\1/p' | tail -1
}
alice_uid="$(uid_of alice)"; bob_uid="$(uid_of bob)"
[ -n "$alice_uid" ] && [ -n "$bob_uid" ] || fail "both players must sign in (alice '$alice_uid', bob '$bob_uid')"
[ "$alice_uid" != "$bob_uid" ] || fail "both players reached one account"
# After the server's kill each game's mailbox listens again without a restart of the game.
for p in alice bob; do
    [ "$(grep -c '"event":"social_mail_listen"' "$work/$p/trace.jsonl")" -ge 1 ] || fail "$p's mailbox never listened"
    grep -q '"event":"backend_stream_resumed"' "$work/$p/trace.jsonl" ||
        fail "$p's live queries did not come back after the server's restart"
done
echo "two_players: ok in $(( $(date +%s) - started )) s (two guests, server killed and back, both reconnected)"
