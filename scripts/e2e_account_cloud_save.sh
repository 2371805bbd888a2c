#!/bin/sh
# The cloud save end to end, embedded or against a sandlow-backend on 127.0.0.1, checked from the traces:
# device A (a fresh data folder) starts signed in as a guest, wins level 1, jumps to level 6, links the Facebook
# stand-in from the settings popup (the link pushes the record), logs out of it and back in, claims the shop's free
# coins (the shop pushes the record)
# (assets/Scripts/account_cloud_save.txt); device B (a second fresh folder on the same back end) signs in with the same
# stand-in user, switches to that account and pulls its level, coins and boosters, then deletes the account with
# "CONFIRM" and plays on as a guest at level 1; every sign-out stops its mail listener
# (assets/Scripts/account_cloud_save_device2.txt).
# Usage: e2e_account_cloud_save.sh embedded|server SANDLOW_BINARY BACKEND_BINARY DATA_DIR
set -eu
mode="$1"; bin="$2"; backend="$3"; data="$4"
scripts=$(cd "$(dirname "$0")/../assets/Scripts" && pwd)
fail() { echo "account_cloud_save ($mode): $1" >&2; exit 1; }
rm -rf "$data"; mkdir -p "$data"
server_pid=""
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true' EXIT
# The Facebook stand-in signs with a private key of its own, outside the game's settings; the back end holds only
# its public key.
key_file="$data/facebook_standin.key"
public_key="$("$backend" admin key-pair "$key_file" | sed -n 's/^ok: public key //p')"
[ -n "$public_key" ] || fail "no key pair for the Facebook stand-in"
key="$(cat "$key_file")"
backend_section='"providerKeys": {"facebook.com": "'$public_key'"}'
if [ "$mode" = server ]; then
    mkdir -p "$data/server"
    printf '{"facebook.com": "%s"}\n' "$public_key" > "$data/server/provider_keys.json"
    "$backend" --data-dir "$data/server" --port 0 --port-file "$data/server.port" --max-seconds 600 \
        > "$data/server.log" 2>&1 &
    server_pid=$!
    i=0
    while [ ! -s "$data/server.port" ] && [ $i -lt 300 ]; do sleep 0.05; i=$((i + 1)); done
    [ -s "$data/server.port" ] || fail "sandlow-backend did not start"
    backend_section='"mode": "server", "host": "127.0.0.1", "port": '"$(cat "$data/server.port")"
fi
settings() {
    mkdir -p "$data/$1"
    cat > "$data/$1/services.json" <<JSON
{"backend": {$backend_section},
 "signin": {"delaySeconds": 0, "facebook": {"answer": "success", "userId": "fb-4242", "email": "sam@example.com",
            "givenName": "Sam", "familyName": "Hole", "nickname": "", "keyFile": "$key_file"}},
 "geolocation": {"answer": "{\"countryCode\": \"DE\"}"}}
JSON
}
# run FOLDER SCRIPT SEED: one headless launch; its trace in FOLDER.SEED.trace.
# Against a server the game keeps to the wall clock: the server answers in real time, and a loaded machine's frames
# would otherwise spend a script's waits before an answer can arrive.
pace=""; [ "$mode" = server ] && pace="--realtime"
run() {
    "$bin" --headless $pace --seed "$3" --data-dir "$data/$1" --script "$scripts/$2" --trace "$data/$1.$3.trace" \
        > "$data/$1.$3.out" 2>&1 || { tail -5 "$data/$1.$3.out" >&2; fail "$1: $2 did not run through"; }
}
field() { sed -n "s/.*\"$1\":\([0-9-]*\).*/\1/p" | tail -1; }

settings a
run a startup_first_run.txt 1
grep '"event":"social_sign_in"' "$data/a.1.trace" | grep -q '"kind":"Guest","success":true' ||
    fail "device A did not start signed in as a guest"
run a account_cloud_save.txt 2
grep -q '"event":"social_link","kind":"Facebook","success":true' "$data/a.2.trace" || fail "the Facebook link failed"
push=$(grep '"event":"cloud_push"' "$data/a.2.trace" | tail -1)
[ "$(echo "$push" | field level)" = 6 ] || fail "the last push is not of level 6: $push"
[ "$(echo "$push" | field coin)" -gt 0 ] || fail "the shop's free coins were not pushed: $push"
# The back end keeps the level the leaderboards rank ("saveProgress" after the push).
grep -q '"event":"cloud_progress","level":6,"success":true' "$data/a.2.trace" || fail "the back end kept no progress"
grep -q '"result":"same_account"' "$data/a.2.trace" || fail "signing back in did not find the account"
grep -q '"event":"settings_help"' "$data/a.2.trace" || fail "the help button opened no help desk"
grep -q '"event":"settings_feedback"' "$data/a.2.trace" || fail "the feedback button opened no mail"

settings b
# Embedded, the second device reaches the first one's back end through a copy of its database.
[ "$mode" = server ] || cp -r "$data/a/backend" "$data/b/backend"
run b startup_first_run.txt 1
run b account_cloud_save_device2.txt 2
grep -q '"event":"social_switch_account"' "$data/b.2.trace" || fail "device B did not switch to the Facebook account"
pull=$(grep '"event":"cloud_pull"' "$data/b.2.trace" | tail -1)
[ -n "$pull" ] || fail "device B pulled nothing"
for f in level coin growth freeze magnet; do
    [ "$(echo "$pull" | field $f)" = "$(echo "$push" | field $f)" ] || fail "pulled $f differs: $pull / $push"
done
# Each sign-out (the switch to the Facebook account, the deletion) stops the mail listener of the account it leaves.
[ "$(grep -c '"event":"social_sign_out"' "$data/b.2.trace")" -ge 1 ] || fail "device B never signed out"
[ "$(grep -A1 '"event":"social_sign_out"' "$data/b.2.trace" | grep -c '"event":"social_mail_stop"')" = \
  "$(grep -c '"event":"social_sign_out"' "$data/b.2.trace")" ] || fail "a sign-out left the mail listener running"
grep -q '"event":"social_delete_account","success":true' "$data/b.2.trace" || fail "the deletion failed"
grep '"event":"cloud_wipe"' "$data/b.2.trace" | tail -1 | grep -q '"level":1' || fail "the wipe did not go to level 1"
tail_after=$(sed -n '/"event":"social_delete_account"/,$p' "$data/b.2.trace")
echo "$tail_after" | grep '"event":"social_sign_in"' | grep -q '"kind":"Guest","success":true' ||
    fail "no guest signed in after the deletion"
! grep -q "$key\|spt2\.\|sid1\.\|guestSecret" "$data/a.2.trace" "$data/b.2.trace" "$data/a.2.out" "$data/b.2.out" ||
    fail "a credential reached a trace or a log"
echo "account_cloud_save ($mode): ok"
