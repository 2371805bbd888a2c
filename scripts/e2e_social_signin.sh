#!/bin/sh
# Start-up guest sign-in end to end, embedded and against a sandlow-backend on 127.0.0.1, checked from the trace:
# - a fresh data folder signs in as a guest; the next run on the same folder reaches the same account;
# - a folder holding another folder's account id but not its device secret is refused, and its retry too;
# - a game started while the server is down fails, then signs in by itself once the server is back;
# - after a sign-in on the server the mailbox starts its live query;
# - no token, secret or provider id reaches the trace, the log or the preference file.
# Usage: e2e_social_signin.sh SANDLOW_BINARY BACKEND_BINARY DATA_DIR
set -eu
bin="$1"; backend="$2"; data="$3"
fail() { echo "social_signin: $1" >&2; exit 1; }
rm -rf "$data"; mkdir -p "$data"
server_pid=""; game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
}
trap cleanup EXIT

# run FOLDER [N]: one headless run on the wall clock (a server answers in real time) until the trace reports N
# (default 1) outcomes of the start-up sign-in; its trace in FOLDER.trace.
run() {
    rm -f "$data/$1.trace"
    "$bin" --headless --seed 1 --data-dir "$data/$1" --trace "$data/$1.trace" >/dev/null 2>&1 &
    game_pid=$!
    i=0
    until [ "$(grep -c '"event":"social_sign_in"' "$data/$1.trace" 2>/dev/null || true)" -ge "${2:-1}" ]; do
        i=$((i + 1)); [ $i -lt 900 ] || fail "$1: no sign-in outcome within 45 s"; sleep 0.05
    done
    kill "$game_pid"; wait "$game_pid" 2>/dev/null || true; game_pid=""
}
signed_in_uid() {
    grep '"event":"social_sign_in"' "$data/$1.trace" | grep '"success":true' | grep '"kind":"Guest"' |
        sed -n 's/.*"uid":"\([^"]*\)".*/\1/p' | tail -1
}
server_settings() {
    mkdir -p "$data/$1"
    printf '{"backend": {"mode": "server", "host": "127.0.0.1", "port": %s}}\n' "$port" > "$data/$1/services.json"
}
start_server() {
    "$backend" --data-dir "$data/server" --port "$1" --port-file "$data/server.port" --max-seconds 300 \
        > "$data/server.log" 2>&1 &
    server_pid=$!
    i=0
    while [ ! -s "$data/server.port" ] && [ $i -lt 300 ]; do sleep 0.05; i=$((i + 1)); done
    [ -s "$data/server.port" ] || fail "sandlow-backend did not start"
    port="$(cat "$data/server.port")"
}
stop_server() { kill "$server_pid"; wait "$server_pid" 2>/dev/null || true; server_pid=""; rm -f "$data/server.port"; }

# Embedded: a fresh folder, then the same folder again.
run embedded; first="$(signed_in_uid embedded)"
[ -n "$first" ] || fail "a fresh folder did not sign in as a guest (embedded)"
run embedded; [ "$(signed_in_uid embedded)" = "$first" ] || fail "the second embedded run reached another account"

# Server: the same two runs.
mkdir -p "$data/server"
start_server 0
server_settings remote
run remote; remote_uid="$(signed_in_uid remote)"
[ -n "$remote_uid" ] || fail "a fresh folder did not sign in as a guest (server)"
run remote; [ "$(signed_in_uid remote)" = "$remote_uid" ] || fail "the second server run reached another account"
i=0
until grep -q '"event":"social_mail_listen"' "$data/remote.trace" 2>/dev/null; do
    i=$((i + 1)); [ $i -lt 200 ] || fail "the mailbox did not start listening after the sign-in"; sleep 0.05
done

# A folder with the account id of "remote" (its preferences) but not its device secret: refused, signed out.
server_settings intruder
cp "$data/remote/prefs.sqlite" "$data/intruder/"
run intruder 2
grep -q '"event":"social_sign_in".*"success":false' "$data/intruder.trace" || fail "the wrong secret was not refused"
! grep '"event":"social_sign_in"' "$data/intruder.trace" | grep -q '"success":true' ||
    fail "a folder without the device secret signed in"

# The server stopped: the game fails, plays on, and signs in by itself once the server is back.
saved_port="$port"
stop_server
"$bin" --headless --seed 1 --data-dir "$data/remote" --trace "$data/restart.trace" >/dev/null 2>&1 &
game_pid=$!
i=0
until grep -q '"social_sign_in".*"success":false' "$data/restart.trace" 2>/dev/null; do
    i=$((i + 1)); [ $i -lt 400 ] || fail "no failed sign-in while the server was down"; sleep 0.05
done
start_server "$saved_port"
i=0
until grep -q '"social_sign_in".*"success":true' "$data/restart.trace" 2>/dev/null; do
    i=$((i + 1)); [ $i -lt 600 ] || fail "no sign-in after the server came back"; sleep 0.05
done
kill "$game_pid"; wait "$game_pid" 2>/dev/null || true; game_pid=""
grep '"social_sign_in".*"success":true' "$data/restart.trace" | grep -q "\"uid\":\"$remote_uid\"" ||
    fail "the retry reached another account"

# Nothing secret in what the game writes in the open.
for folder in embedded remote intruder; do
    secret="$(cat "$data/$folder/credentials/Plexa_GuestSecret")"
    [ -n "$secret" ] || fail "$folder has no device secret"
    for f in "$data/$folder.trace" "$data/$folder/sandlow.log" "$data/$folder/prefs.sqlite"; do
        ! grep -q -a -e "$secret" -e 'sid1\.' -e 'srt1\.' -e 'sct1\.' -e 'spt1\.' -e 'facebook\.com' "$f" ||
            fail "$f holds a secret, a token or a provider id"
    done
done
echo "social_signin: ok (guest sign-in embedded and on the server, same account again, wrong secret refused, retry after the server came back)"
