#!/bin/sh
# Two players on one sandlow-backend (assets/Scripts/two_players_alice.txt and two_players_bob.txt): the harness
# starts the server on 127.0.0.1, gives each game a fresh data folder pointing at it, runs both headless on the wall
# clock with a shared sync folder, and plays the server's part of the scenario: when a script signals
# "kill-server" the server is SIGKILLed and started again on the same folder and port, then "server-back" is
# signalled. Both games must end within the wall-clock bound; the traces are checked afterwards.
# On failure it names the process and its last lines, and keeps the traces, logs and the server's log in WORK_DIR.
# With "two-servers" the same scenario runs past one machine: a throw-away PostgreSQL cluster, two sandlow-backend
# processes on it sharing one key file, and HAProxy in front (scripts/two_servers/haproxy.cfg); the games talk to
# the front, so each one's requests and live queries spread over both servers. "kill-server" then SIGKILLs server a
# for good: its players reconnect through the front to server b.
# With "postgres" the one server runs on a throw-away PostgreSQL cluster (`--store postgres`).
# The games and the checker reach the server, or with "two-servers" the front, over TLS, through a throw-away
# certificate made here that their CA file names; behind the front the servers speak plain HTTP on loopback.
# Usage: e2e_two_players.sh SANDLOW_BINARY BACKEND_BINARY SOURCE_DIR WORK_DIR [two-servers | postgres]
set -eu
bin="$1"; backend="$2"; src="$3"; work="$4"
mode="${5:-one-server}"
# Wall-clock seconds for the whole scenario; SANDLOW_E2E_SLOWDOWN stretches it for a slower build.
bound=$((180 * ${SANDLOW_E2E_SLOWDOWN:-1}))
fail() { echo "two_players ($mode): $1" >&2; exit 1; }
rm -rf "$work"; mkdir -p "$work/sync"
server_pid=""; server_b_pid=""; front_pid=""; alice_pid=""; bob_pid=""; pg_dir=""
cleanup() {
    for pid in $alice_pid $bob_pid $front_pid $server_pid $server_b_pid; do kill "$pid" 2>/dev/null || true; done
    [ -z "$pg_dir" ] || "$src/tests/services/backend/pg_cluster.sh" stop "$pg_dir" >/dev/null 2>&1 || true
}
trap cleanup EXIT

# start_server NAME PORT [ARGS...]: one sandlow-backend with its folder, log and port file named NAME; its pid in
# `new_pid`, its port in `port`.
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
# A self-signed certificate for 127.0.0.1, made for this run only (its own authority).
make_certificate() {
    mkdir -p "$work/tls"
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=localhost \
        -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout "$work/tls/server.key" \
        -out "$work/tls/server.pem" >/dev/null 2>&1 || fail "openssl cannot make the run's certificate"
    tls_args="--tls-cert $work/tls/server.pem --tls-key $work/tls/server.key"
    ca_file="$work/tls/server.pem"
}
tls_args=""; ca_file=""
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# A running team chest season and its settings, put in by the operator tool before any server starts.
seed_chest() {
    python3 - "$work/chest_seed.json" <<'PY'
import json, sys
gifts = lambda n, c: [{"nameGift": n, "countGift": c}]
writes = [
    {"op": "set", "path": "GameEvent/Events", "data": {"events": [
        {"seasonId": "tc-1", "type": "teamchest", "seasonOrder": 1,
         "startDate": {"$in": -2 * 86400}, "endDate": {"$in": 5 * 86400}}]}},
    {"op": "set", "path": "Setting/teamchest", "data": {
        "checkpoints": [{"value": 50, "gifts": gifts("coin", 40)}, {"value": 100, "gifts": gifts("coin", 80)}],
        "topGifts": [{"minRank": 0, "maxRank": 0, "gifts": gifts("coin", 300)}]}},
]
json.dump({"writes": writes}, open(sys.argv[1], "w"))
PY
    "$backend" admin import "$work/chest_seed.json" "$@" | grep -q "^ok: wrote 2" || fail "the team chest seed"
}
skip() { echo "two_players ($mode): skipped: $1" >&2; exit 77; }
if [ "$mode" = two-servers ]; then
    # Without PostgreSQL or HAProxy there is nothing to run past one machine: CTest reports a skip (code 77).
    command -v haproxy >/dev/null || skip "haproxy is not installed (scripts/packages.txt lists it)"
    ls -d /usr/lib/postgresql/*/bin >/dev/null 2>&1 || skip "PostgreSQL is not installed (scripts/packages.txt lists it)"
    pg_dir="/tmp/sandlow-two-servers-$$"
    "$src/tests/services/backend/pg_cluster.sh" start "$pg_dir" || fail "no PostgreSQL cluster"
    key() { od -An -N24 -tx1 /dev/urandom | tr -d ' \n'; }
    printf '{"secret": "%s", "active": "k1", "keys": {"k1": "%s"}}\n' "$(key)" "$(key)" > "$work/keys.json"
    chmod 600 "$work/keys.json"
    # The connection string goes by the environment: it holds blanks.
    export SANDLOW_BACKEND_PG="host=$pg_dir user=sandlow dbname=postgres"
    pg_args="--store postgres --key-file $work/keys.json --trusted-front 127.0.0.1"
    # shellcheck disable=SC2086
    seed_chest --store postgres
    start_server server 0 $pg_args; server_pid=$new_pid; port_a=$port
    # shellcheck disable=SC2086
    start_server server_b 0 $pg_args; server_b_pid=$new_pid; port_b=$port
    alice_port="$(free_port)"; bob_port="$(free_port)"
    # The front ends TLS: the certificate and its key in one file.
    make_certificate
    cat "$work/tls/server.pem" "$work/tls/server.key" > "$work/tls/front.pem"
    chmod 600 "$work/tls/front.pem"
    sed -e "s/@ALICE@/$alice_port/" -e "s/@BOB@/$bob_port/" -e "s/@A@/$port_a/" -e "s/@B@/$port_b/" \
        -e "s|@CERT@|$work/tls/front.pem|" "$src/scripts/two_servers/haproxy.cfg" > "$work/haproxy.cfg"
    haproxy -db -f "$work/haproxy.cfg" > "$work/haproxy.log" 2>&1 &
    front_pid=$!
    for p in "$alice_port" "$bob_port"; do
        i=0
        until python3 -c "import socket; socket.create_connection(('127.0.0.1', $p), 1)" 2>/dev/null; do
            kill -0 "$front_pid" 2>/dev/null || fail "haproxy did not start: $(tail -3 "$work/haproxy.log")"
            i=$((i + 1)); [ $i -lt 100 ] || fail "haproxy did not listen within 5 s"; sleep 0.05
        done
    done
elif [ "$mode" = postgres ]; then
    # One server on a throw-away PostgreSQL cluster; the kill restarts it on the same database and port.
    ls -d /usr/lib/postgresql/*/bin >/dev/null 2>&1 || skip "PostgreSQL is not installed (scripts/packages.txt lists it)"
    pg_dir="/tmp/sandlow-two-players-pg-$$"
    "$src/tests/services/backend/pg_cluster.sh" start "$pg_dir" || fail "no PostgreSQL cluster"
    export SANDLOW_BACKEND_PG="host=$pg_dir user=sandlow dbname=postgres"
    make_certificate
    server_args="--store postgres $tls_args"
    seed_chest --store postgres
    # shellcheck disable=SC2086
    start_server server 0 $server_args; server_pid=$new_pid
    alice_port="$port"; bob_port="$port"
else
    mkdir -p "$work/server"; seed_chest --data-dir "$work/server"
    make_certificate
    server_args="$tls_args"
    # shellcheck disable=SC2086
    start_server server 0 $server_args; server_pid=$new_pid
    alice_port="$port"; bob_port="$port"
fi
checker_port="$bob_port"
first_port="$port"
store_args="--data-dir $work/server"; [ "$mode" = one-server ] || store_args="--store postgres"

# The players' folders: the server's address and no live event's popup (the teams' and the boards' unlock levels are
# reached by the scripts' developer level jump).
for p in alice bob; do
    mkdir -p "$work/$p"
    entrance="$alice_port"; [ $p = bob ] && entrance="$bob_port"
    if [ -n "$ca_file" ]; then
        printf '{"backend": {"mode": "server", "host": "127.0.0.1", "port": %s, "tls": true, "caFile": "%s"}}\n' \
            "$entrance" "$ca_file" > "$work/$p/services.json"
    else
        printf '{"backend": {"mode": "server", "host": "127.0.0.1", "port": %s}}\n' "$entrance" > "$work/$p/services.json"
    fi
    python3 "$src/scripts/remote_events_only.py" "$src" "$work/$p"
done
uid_of() {
    grep '"event":"social_sign_in"' "$work/$1/trace.jsonl" | grep '"success":true' |
        sed -n 's/.*"uid":"\([^"]*\)".*/\1/p' | tail -1
}
# grant_level NAME: the server counts only the levels it saw won; the scripts' developer jump to level 25 is granted
# by the operator (as a kept save from before the server counted), then the script goes on.
grant_level() {
    uid="$(uid_of "$1")"
    [ -n "$uid" ] || fail "$1 signalled a win before signing in"
    printf '{"writes": [{"op": "merge", "path": "_Progress/%s", "data": {"level": 25, "won": 24}}]}\n' "$uid" > "$work/grant_$1.json"
    # shellcheck disable=SC2086
    "$backend" admin import "$work/grant_$1.json" $store_args | grep -q "^ok:" || fail "the level grant of $1"
    touch "$work/sync/.$1-level.tmp" && mv "$work/sync/.$1-level.tmp" "$work/sync/$1-level"
}
play() {
    "$bin" --headless --realtime --dev-powerups --seed 1 --sync-dir "$work/sync" --data-dir "$work/$1" --trace "$work/$1/trace.jsonl" \
        --script "$src/assets/Scripts/two_players_$1.txt" > "$work/$1/run.out" 2>&1 &
}
play alice; alice_pid=$!
play bob; bob_pid=$!

started=$(date +%s)
alice_code=""; bob_code=""
while [ -z "$alice_code" ] || [ -z "$bob_code" ]; do
    if [ -f "$work/sync/kill-server" ] && [ ! -f "$work/sync/server-back" ]; then
        kill -9 "$server_pid"; wait "$server_pid" 2>/dev/null || true
        if [ "$mode" = two-servers ]; then
            server_pid=""
            sleep 1  # the front's health check takes server a out
        else
            # shellcheck disable=SC2086
            start_server server "$first_port" ${server_args:-}; server_pid=$new_pid
            [ "$port" = "$first_port" ] || fail "the server came back on port $port, not $first_port"
        fi
        touch "$work/sync/.server-back.tmp" && mv "$work/sync/.server-back.tmp" "$work/sync/server-back"
    fi
    for p in alice bob; do
        if [ -f "$work/sync/$p-won" ] && [ ! -f "$work/sync/$p-level" ]; then grant_level $p; fi
    done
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
        for log in server server_b haproxy; do
            [ -f "$work/$log.log" ] && { echo "--- $log:" >&2; tail -5 "$work/$log.log" >&2; }
        done
        fail "$p's script failed"
    fi
done

alice_uid="$(uid_of alice)"; bob_uid="$(uid_of bob)"
[ -n "$alice_uid" ] && [ -n "$bob_uid" ] || fail "both players must sign in (alice '$alice_uid', bob '$bob_uid')"
[ "$alice_uid" != "$bob_uid" ] || fail "both players reached one account"
# After the server's kill the live queries on it come back without a restart of the game (with two servers only
# alice's were on the one killed).
for p in alice bob; do
    [ "$(grep -c '"event":"social_mail_listen"' "$work/$p/trace.jsonl")" -ge 1 ] || fail "$p's mailbox never listened"
    [ "$mode" = two-servers ] && [ $p = bob ] && continue
    grep -q '"event":"backend_stream_resumed"' "$work/$p/trace.jsonl" ||
        fail "$p's live queries did not come back after the server's kill"
done
if [ "$mode" = two-servers ]; then
    # Both servers served the players before a was killed.
    for log in server server_b; do
        grep -q "serving on" "$work/$log.log" || fail "$log never served"
    done
    # The front speaks TLS only: a plain request gets no HTTP answer.
    python3 - "$bob_port" "$ca_file" <<'PY' || fail "the front does not serve TLS with the run's certificate"
import socket, ssl, sys
port, ca = int(sys.argv[1]), sys.argv[2]
plain = socket.create_connection(("127.0.0.1", port), 2)
plain.sendall(b"POST /v1/time HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\n\r\n{}")
plain.settimeout(2)
try:
    assert not plain.recv(64).startswith(b"HTTP/"), "a plain request was answered"
except (socket.timeout, ConnectionResetError):
    pass
tls = ssl.create_default_context(cafile=ca).wrap_socket(socket.create_connection(("127.0.0.1", port), 2),
                                                        server_hostname="127.0.0.1")
tls.sendall(b"POST /v1/time HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}")
assert tls.recv(64).startswith(b"HTTP/1.1 200"), "no answer over TLS"
PY
else
    grep -q "serving on .*TLS)" "$work/server.log" || fail "the server did not serve over TLS"
fi
# The social road, from both traces (scripts/two_players_check.py): the team made and joined, the chat both ways
# within the budget, one donation, one gift claimed once across the kill; it prints the claimed mail's id.
mail_id="$(python3 "$src/scripts/two_players_check.py" "$work/alice/trace.jsonl" "$work/bob/trace.jsonl" \
    "$alice_uid" "$bob_uid")" || fail "the traces do not show the social road (above)"
# An outside probe as bob, with bob's own secret: forged mail and chat refused, the gift and the donation once only.
checker="${SANDLOW_TWO_PLAYERS_CHECKER:-$(dirname "$backend")/../tests/two_players_checker}"
[ -x "$checker" ] || fail "the checker $checker is not built"
# shellcheck disable=SC2046
"$checker" --port "$checker_port" $([ -z "$ca_file" ] || echo --ca "$ca_file") --alice-dir "$work/alice" --alice-uid "$alice_uid" --bob-dir "$work/bob" \
    --bob-uid "$bob_uid" --mail-id "$mail_id" > "$work/checker.out" 2>&1 || { cat "$work/checker.out" >&2; fail "the checker"; }
# The team chest: its total is the sum of both players' accepted reports (none lost, none counted twice).
# shellcheck disable=SC2086
"$backend" admin export "$work/chest.json" --collection UserEvent $store_args | grep -q "^ok:" || fail "the chest export"
python3 - "$work/chest.json" "$work/alice/trace.jsonl" "$work/bob/trace.jsonl" <<'PY' || fail "the team chest's total"
import json, sys
chests = [w["data"] for w in json.load(open(sys.argv[1]))["writes"] if w["data"].get("type") == "teamchest"]
accepted = 0
for trace in sys.argv[2:]:
    for line in open(trace):
        if '"team_chest_report"' in line:
            e = json.loads(line)
            if e["success"] and not e["duplicate"]:
                accepted += e["accepted"]
total = chests[0]["info"]["totalScore"] if len(chests) == 1 else None
if accepted == 0 or total != accepted:
    sys.exit("two_players: the team chest holds %s, the players' accepted reports %d (%d chests)" % (total, accepted, len(chests)))
PY
echo "two_players ($mode): ok in $(( $(date +%s) - started )) s (team, chat both ways, a donation claimed once, a server killed, boards, the team chest total; checker: $(grep -c '^ok:' "$work/checker.out") checks)"
