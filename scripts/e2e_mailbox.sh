#!/bin/sh
# The mailbox end to end on the embedded back end, its mail put in by the operator tool (`admin import`):
# - the first launch wins level 1 and signs in as a guest (its uid read from the trace);
# - a system gift mail and a broken one (a negative count) are imported; assets/Scripts/mailbox.txt sees the home
#   badge, opens the gift and collects it: the trace shows one claim and the coins, the broken mail is never listed;
# - a life gift and a coin gift are imported; with lives full, assets/Scripts/mailbox_claim_all.txt claims all: the
#   coins are granted, the life gift stays; assets/Scripts/mailbox_restart.txt finds it again after a restart.
# Usage: e2e_mailbox.sh SANDLOW_BINARY BACKEND_BINARY SOURCE_DIR DATA_DIR
set -eu
bin="$1"; backend="$2"; src="$3"; data="$4"
fail() { echo "mailbox: $1" >&2; exit 1; }
rm -rf "$data"; mkdir -p "$data/game"
store="$data/game/backend"
# Only the mailbox plays: no live event's popup meets the script.
python3 "$src/scripts/remote_events_only.py" "$src" "$data/game"
run() {
    (cd "$data" && "$bin" --headless --seed 1 --data-dir "$data/game" --script "$src/assets/Scripts/$1.txt" \
        --trace "$data/$1.jsonl" > "$data/$1.out" 2>&1) || { tail -5 "$data/$1.out" >&2; fail "$1 failed"; }
}
count() { grep -c "$2" "$data/$1.jsonl" || true; }

run startup_first_run
uid="$(grep '"event":"social_sign_in"' "$data/startup_first_run.jsonl" | grep '"success":true' |
    sed -n 's/.*"uid":"\([^"]*\)".*/\1/p' | tail -1)"
[ -n "$uid" ] || fail "the first launch did not sign in"
mail() {  # id, seconds ago, gifts, info
    printf '{"op": "set", "path": "UserMail/%s", "data": {"uid": "%s", "sender": "system", "createdAt": {"$in": -%s}, "ttl": {"$in": 2592000}, "GiftMails": %s, "info": %s}}' \
        "$1" "$uid" "$2" "$3" "$4"
}
printf '{"writes": [%s, %s]}\n' \
    "$(mail system-gift 60 '[{"nameGift": "coin", "countGift": 100}]' '{"mailType": "system", "senderName": "Sandlow"}')" \
    "$(mail broken-gift 120 '[{"nameGift": "coin", "countGift": -5}]' '{"mailType": "system", "senderName": "Sandlow"}')" \
    > "$data/mail1.json"
"$backend" admin import "$data/mail1.json" --data-dir "$store" | grep -q "^ok: wrote 2" || fail "first import"

run mailbox
grep -q '"event":"social_mail_badge","unread":2' "$data/mailbox.jsonl" || fail "no home badge for the new mail"
[ "$(count mailbox '"event":"social_mail_claim"')" -eq 1 ] || fail "the gift was not claimed exactly once"
grep -q '"event":"social_mail_claim","gifts":{"coin":100},"id":"system-gift"' "$data/mailbox.jsonl" ||
    fail "the claim did not grant the 100 coins"
grep -q '"event":"social_mail_broken","id":"broken-gift"' "$data/mailbox.jsonl" || fail "the broken mail was not told"

printf '{"writes": [%s, %s]}\n' \
    "$(mail life-gift 30 '[{"nameGift": "live", "countGift": 1}]' '{"mailType": "donate_live", "senderName": "Tessa"}')" \
    "$(mail coin-gift 20 '[{"nameGift": "coin", "countGift": 50}]' '{"mailType": "system", "senderName": "Sandlow", "title": "Coins for you"}')" \
    > "$data/mail2.json"
"$backend" admin import "$data/mail2.json" --data-dir "$store" | grep -q "^ok: wrote 2" || fail "second import"

run mailbox_claim_all
grep -q '"event":"social_mail_claim_all","failed":false,"gifts":{"coin":50},"mails":1' "$data/mailbox_claim_all.jsonl" ||
    fail "claim-all did not grant the coin gift alone"
grep -q '"event":"social_mail_fly","gifts":1' "$data/mailbox_claim_all.jsonl" || fail "claim-all played no fly-in"

run mailbox_restart
grep -q '"event":"social_mail_shown","rows":1' "$data/mailbox_restart.jsonl" || fail "the life gift did not stay"
echo "mailbox: ok (badge, one claim of 100 coins, broken mail left out, claim-all with lives full, restart)"
