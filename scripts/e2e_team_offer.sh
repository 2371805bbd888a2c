#!/bin/sh
# A team offer paid for a real purchase, end to end on the embedded back end: a player in a team buys the Gold
# bundle in the shop; the store stand-in reports the paid transaction to the back end, the game names it, and the
# back end posts the offer in the team chat (assets/Scripts/team_offer.txt, then
# team_offer_buy.txt after a restart). Checked from the trace and the log.
# Usage: e2e_team_offer.sh SANDLOW_BINARY SOURCE_DIR DATA_DIR
set -eu
bin="$1"; src="$2"; data="$3"
fail() { echo "team_offer: $1" >&2; exit 1; }
. "$src/scripts/team_offer_setup.sh"
run team_offer 2
run team_offer_buy 3
grep -q '"event":"chat_team_offer","offer":"Gold","posted":true,"success":true' "$data/team_offer_buy.jsonl" ||
    { grep -i "team offer\|store" "$data/team_offer_buy.out" | tail -5 >&2; fail "the back end did not post the Gold offer"; }
if grep -q "did not record the purchase" "$data/team_offer_buy.out"; then fail "the store's report was refused"; fi
echo "team_offer: ok (the Gold bundle's purchase recorded and its offer posted in the team chat)"
