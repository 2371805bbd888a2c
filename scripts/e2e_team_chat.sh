#!/bin/sh
# The team chat end to end on the embedded back end, checked from the traces: a returning player at the unlock level
# creates a team from the Team tab, posts a message and asks for lives (assets/Scripts/team_chat.txt); after a
# restart the chat shows the message from its history file (team_chat_after_restart.txt).
# Usage: e2e_team_chat.sh SANDLOW_BINARY SOURCE_DIR DATA_DIR
set -eu
bin="$1"; src="$2"; data="$3"
fail() { echo "team_chat: $1" >&2; exit 1; }
scripts="$src/assets/Scripts"
run() {
    (cd "$data" && "$bin" --headless --seed "$2" --data-dir "$data/game" --script "$scripts/$1.txt" \
        --trace "$data/$1.jsonl" > "$data/$1.out" 2>&1) || { tail -5 "$data/$1.out" >&2; fail "$1 failed"; }
    out="$(grep '"event":"chat_' "$data/$1.jsonl" || true)"
}
has() { echo "$out" | grep -q "$1" || fail "the trace of $2 lacks $1"; }

rm -rf "$data"; mkdir -p "$data/game"
python3 "$src/scripts/remote_events_only.py" "$src" "$data/game" > /dev/null
(cd "$data" && "$bin" --headless --seed 1 --data-dir "$data/game" --script "$scripts/startup_first_run.txt" \
    > "$data/first_run.out" 2>&1) || fail "the first launch did not win level 1"

run team_chat 2
has '"event":"chat_sent","kind":"normal","length":10' team_chat
# The line's row shows at once (pending, then stored); the life request makes the second.
has '"event":"chat_history".*"rows":2' team_chat
has '"event":"chat_ask_help","success":true,"type":"live"' team_chat
# The no-team panel's tabs are a tab group: the form's tab was shown by it.
grep -q '"event":"tab_shown","tab":"TabCreate"' "$data/team_chat.jsonl" || fail "the create tab was not shown by its tab group"
ls "$data/game" | grep -q '^Plexa_ChatHistory_' || fail "no chat history file was kept"

run team_chat_after_restart 3
# The first load after the restart: the message and the life request, from the history file.
has '"event":"chat_history".*"new":2,"rows":2' team_chat_after_restart
echo "team_chat: ok (message posted and kept after a restart, a life asked for)"
