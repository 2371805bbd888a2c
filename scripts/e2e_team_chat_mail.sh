#!/bin/sh
# The team screens end to end on the embedded back end, checked from the traces: a returning player wins a level at
# the unlock level and is invited to the teams once (the home queue's popup leads to the Team tab), buys coins,
# sets up the profile, creates a team from the Team tab, posts a chat message and edits the team in
# the team info pop-up (assets/Scripts/team_chat_mail.txt); after a restart the tab opens on that team with the
# edit kept and the message shown from the chat history (team_chat_mail_after_restart.txt). Prices are taken once
# each, after the back end's success. Then the mailbox's half (scripts/e2e_mailbox.sh, a data folder of its own): a
# system gift mail put in by the operator tool shows with the home badge and is claimed once, claim-all with lives
# full leaves the life mail and grants the rest.
# Usage: e2e_team_chat_mail.sh SANDLOW_BINARY BACKEND_BINARY SOURCE_DIR DATA_DIR
set -eu
bin="$1"; backend="$2"; src="$3"; data="$4"
fail() { echo "team_chat_mail: $1" >&2; exit 1; }
scripts="$src/assets/Scripts"
run() {
    (cd "$data" && "$bin" --headless --seed "$2" --dev-powerups --data-dir "$data/game" --script "$scripts/$1.txt" \
        --trace "$data/$1.jsonl" > "$data/$1.out" 2>&1) || { tail -5 "$data/$1.out" >&2; fail "$1 failed"; }
    out="$(grep -v -e prop_eaten -e sound_played -e clock_tick "$data/$1.jsonl")"
}
has() { echo "$out" | grep -q "$1" || fail "the trace of $2 lacks $1"; }
count() { echo "$out" | grep -c "$1" || true; }

rm -rf "$data"; mkdir -p "$data/game"
# No live event or weekly popup meets the team steps.
python3 "$src/scripts/remote_events_only.py" "$src" "$data/game" > /dev/null
(cd "$data" && "$bin" --headless --seed 1 --data-dir "$data/game" --script "$scripts/startup_first_run.txt" \
    > "$data/first_run.out" 2>&1) || fail "the first launch did not win level 1"

run team_chat_mail 2
[ "$(count '"event":"popup_opened","popup":"PopupUnlockTeamChat"')" -eq 1 ] || fail "the teams' unlock popup did not open once"
has '"event":"team_screen","state":"noTeam"' team_chat_mail
has '"event":"team_created","success":true' team_chat_mail
has '"event":"team_loaded","badgeId":"1","levelRequire":"22","members":1,"name":"Sand Pit"' team_chat_mail
has '"event":"chat_sent","kind":"normal","length":10' team_chat_mail
ls "$data/game" | grep -q '^Plexa_ChatHistory_' || fail "no chat history file was kept"
has '"event":"team_edited","success":true' team_chat_mail
has '"event":"team_loaded","badgeId":"2","levelRequire":"21","members":1,"name":"Sand Pit"' team_chat_mail
[ "$(count '"event":"team_price".*"what":"create"')" -eq 1 ] || fail "the creation price was not taken once"
[ "$(count '"event":"team_price".*"what":"edit"')" -eq 1 ] || fail "the edit price was not taken once"
coins="$(echo "$out" | grep '"event":"team_price".*"what":"edit"' | sed 's/.*"coins":\([0-9]*\).*/\1/')"

run team_chat_mail_after_restart 3
has '"event":"team_screen","state":"team"' team_chat_mail_after_restart
has '"event":"team_loaded","badgeId":"2","levelRequire":"21","members":1,"name":"Sand Pit"' team_chat_mail_after_restart
# The message comes back from the chat's history file.
has '"event":"chat_history".*"rows":1' team_chat_mail_after_restart
echo "team_chat_mail: ok (team created, chat message posted, team edited; both kept after a restart; $coins coins left)"
sh "$src/scripts/e2e_mailbox.sh" "$bin" "$backend" "$src" "$data/mailbox"
