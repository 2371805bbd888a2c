#!/bin/sh
# The cloud save end to end, embedded or against a sandlow-backend on 127.0.0.1, checked from the traces:
# device A (a fresh data folder) starts signed in as a guest, wins level 1, jumps to level 6, links the Facebook
# stand-in from the settings popup (the link pushes the record), logs out of it and back in, claims the shop's free
# coins (the shop pushes the record)
# (assets/Scripts/account_cloud_save.txt); device B (a second fresh folder on the same back end) jumps to level 9 and
# links a Google stand-in, signs in with the Facebook stand-in user, switches to that account and pulls its level,
# coins, boosters, pass and weekly progress, switches back through Google and finds its own record as it left it
# (each switch wipes the pass, weekly and win streak of the account it leaves first), then deletes the account with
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
# The Facebook and Google stand-ins sign with private keys of their own, outside the game's settings; the back end
# holds only their public keys.
key_file="$data/facebook_standin.key"
public_key="$("$backend" admin key-pair "$key_file" | sed -n 's/^ok: public key //p')"
[ -n "$public_key" ] || fail "no key pair for the Facebook stand-in"
key="$(cat "$key_file")"
gkey_file="$data/google_standin.key"
gpublic_key="$("$backend" admin key-pair "$gkey_file" | sed -n 's/^ok: public key //p')"
[ -n "$gpublic_key" ] || fail "no key pair for the Google stand-in"
gkey="$(cat "$gkey_file")"
backend_section='"providerKeys": {"facebook.com": "'$public_key'", "google.com": "'$gpublic_key'"}'
if [ "$mode" = server ]; then
    mkdir -p "$data/server"
    printf '{"facebook.com": "%s", "google.com": "%s"}\n' "$public_key" "$gpublic_key" > "$data/server/provider_keys.json"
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
            "givenName": "Sam", "familyName": "Hole", "nickname": "", "keyFile": "$key_file"},
            "google": {"answer": "success", "userId": "g-$1", "email": "$1@example.com",
            "givenName": "Dev", "familyName": "$1", "nickname": "", "keyFile": "$gkey_file"}},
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
[ "$(grep -c '"event":"social_switch_account"' "$data/b.2.trace")" = 2 ] ||
    fail "device B did not switch to the Facebook account and back"
# The switch pop-ups name the other account's stored level (device A's record: level 6 stored as 5, then B's 9 as 8).
[ "$(grep '"event":"switch_account_shown"' "$data/b.2.trace" | sed -n 's/.*"level":\([0-9-]*\).*/\1/p' | tr '\n' ' ')" = "5 8 " ] ||
    fail "the switch pop-ups did not show the other accounts' levels"
# The first switch finds device A's account as A left it: its last record, the pass and weekly progress with it.
record_a=$(grep '"event":"cloud_record"' "$data/a.2.trace" | tail -1)
pull=$(grep '"event":"cloud_pull"' "$data/b.2.trace" | head -1)
[ -n "$pull" ] || fail "device B pulled nothing"
for f in level coin growth freeze magnet; do
    [ "$(echo "$pull" | field $f)" = "$(echo "$push" | field $f)" ] || fail "pulled $f differs: $pull / $push"
done
for f in pass weekly streak; do
    [ "$(echo "$pull" | field $f)" = "$(echo "$record_a" | field $f)" ] || fail "pulled $f differs: $pull / $record_a"
done
[ "$(echo "$pull" | field pass)" != 0 ] && [ "$(echo "$pull" | field weekly)" != 0 ] ||
    fail "device A's record carried no pass or weekly progress: $record_a"
# The switch back finds device B's own account as B left it: its last record before the first switch.
record_b=$(sed -n '1,/"event":"social_switch_account"/p' "$data/b.2.trace" | grep '"event":"cloud_record"' | tail -1)
pull_b=$(grep '"event":"cloud_pull"' "$data/b.2.trace" | sed -n 2p)
[ -n "$record_b" ] && [ -n "$pull_b" ] || fail "device B pushed or pulled nothing of its own account"
for f in level pass weekly streak; do
    [ "$(echo "$pull_b" | field $f)" = "$(echo "$record_b" | field $f)" ] || fail "back: $f differs: $pull_b / $record_b"
done
[ "$(echo "$pull_b" | field level)" = 9 ] || fail "the switch back did not find level 9: $pull_b"
# Each switch cleared the progress of the account it left before the other account's record came in.
for e in mission_pass_wiped weekly_wiped win_streak_wiped; do
    [ "$(grep -c "\"event\":\"$e\"" "$data/b.2.trace")" -ge 3 ] || fail "not every switch and the deletion ran $e"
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
! grep -q "$key\|$gkey\|spt2\.\|sid1\.\|guestSecret" "$data/a.2.trace" "$data/b.2.trace" "$data/a.2.out" "$data/b.2.out" ||
    fail "a credential reached a trace or a log"
echo "account_cloud_save ($mode): ok"
