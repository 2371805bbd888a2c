#!/bin/sh
# A team offer whose message waits for the back end's record, across a kill, on the embedded back end: a player in a
# team buys the Gold bundle while the back end refuses the store's report (the store stand-in signs with a key the
# back end does not know); the pack is granted, the offer's message is held in store_purchases.json, and the game is
# killed (SIGKILL). The next start, with the store's right key, reports the purchase at the sign-in and then posts
# the offer once; the start after posts nothing.
# Usage: e2e_team_offer_held.sh SANDLOW_BINARY SOURCE_DIR DATA_DIR
set -eu
bin="$1"; src="$2"; data="$3"
fail() { echo "team_offer_held: $1" >&2; exit 1; }
. "$src/scripts/team_offer_setup.sh"
offers() { grep -c '"event":"chat_team_offer","offer":"Gold","posted":true,"success":true' "$data/$1.jsonl" || true; }
run team_offer 2 team_offer

# The purchase while the back end refuses the store's report; killed once the grant is saved.
printf '00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff\n' > "$data/other_store.key"
printf '{"store": {"keyFile": "%s"}}\n' "$data/other_store.key" > "$data/game/services.json"
# The trace goes through a pipe: the game waits on it while the line of the saved grant is read, and is killed there.
# The pipe is held open here (read and write) before the game starts, so the game's open never finds it unread.
rm -f "$data/trace.fifo"; mkfifo "$data/trace.fifo"
exec 3<>"$data/trace.fifo"
(cd "$data" && exec "$bin" --headless --seed 3 --data-dir "$data/game" \
    --script "$src/assets/Scripts/team_offer_buy_held.txt" --trace "$data/trace.fifo" > "$data/killed.out" 2>&1) &
pid=$!
# The pipe never ends while it is held here: after the game's end, or two minutes, the watcher ends the game and
# writes a last line that ends the reading.
(
    n=0
    while [ -e "/proc/$pid" ] && ! grep -q '^[0-9]* (.*) Z' "/proc/$pid/stat" 2>/dev/null && [ $n -lt 240 ]; do
        sleep 0.5; n=$((n + 1))
    done
    kill -KILL "$pid" 2>/dev/null || true
    echo "watcher: the game ended" >&3
) >/dev/null 2>&1 &
watcher=$!
granted=no
: > "$data/killed.jsonl"
while IFS= read -r line <&3; do
    case "$line" in
    "watcher: the game ended") break ;;
    *'"event":"purchase_granted"'*)
        printf '%s\n' "$line" >> "$data/killed.jsonl"
        kill -KILL "$pid" 2>/dev/null || true
        granted=yes
        break
        ;;
    esac
    printf '%s\n' "$line" >> "$data/killed.jsonl"
done
kill -KILL "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
# Its last line could wait on a full pipe that nobody reads now.
kill "$watcher" 2>/dev/null || true
wait "$watcher" 2>/dev/null || true
exec 3<&-
[ "$granted" = yes ] || { tail -5 "$data/killed.out" >&2; fail "the Gold bundle was never granted"; }
grep -q "refused to record the purchase" "$data/killed.out" || fail "the back end recorded a report signed with another key"
[ "$(offers killed)" = 0 ] || fail "the offer was posted without the store's record"
grep -q '"held"' "$data/game/store_purchases.json" || fail "the offer's message is not kept in store_purchases.json"

# The next start reports with the right key and posts the offer once; the one after posts nothing.
rm "$data/game/services.json"
run team_offer_held_restart 4 restart
[ "$(offers restart)" = 1 ] ||
    { grep -i "LocalStore\|team offer" "$data/restart.out" | tail -8 >&2; fail "the held offer was not posted once"; }
if grep -q '"held"' "$data/game/store_purchases.json"; then fail "the posted offer is still held"; fi
run team_offer_held_restart 5 again
[ "$(offers again)" = 0 ] || fail "the offer was posted again"
grep -q "chat_team_offer" "$data/again.jsonl" && fail "the offer was asked for again"
echo "team_offer_held: ok (the Gold offer held across a kill, posted once after the record)"
