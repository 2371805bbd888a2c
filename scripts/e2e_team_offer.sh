#!/bin/sh
# A team offer paid for a real purchase, end to end on the embedded back end: a player in a team buys the Gold
# bundle in the shop; the store stand-in reports the paid transaction to the back end, the game names it, and the
# back end posts the offer in the team chat (assets/Scripts/team_offer.txt, then
# team_offer_buy.txt after a restart). Checked from the trace and the log.
# Usage: e2e_team_offer.sh SANDLOW_BINARY SOURCE_DIR DATA_DIR
set -eu
bin="$1"; src="$2"; data="$3"
fail() { echo "team_offer: $1" >&2; exit 1; }
rm -rf "$data"; mkdir -p "$data/game"
python3 "$src/scripts/remote_events_only.py" "$src" "$data/game" > /dev/null
# The team offer runs (it ships switched off).
python3 - "$data/game/remote_config.json" <<'PY'
import json, sys
path = sys.argv[1]
values = json.load(open(path))
values["TeamOffer"] = json.dumps({"enable": True, "startDate": "2023-09-01", "endDate": "2099-12-30",
                                  "loop": {"type": "hour", "delay": 0, "value": 12}, "levelRequired": 25,
                                  "purchaseLimit": 2})
json.dump(values, open(path, "w"), indent=1)
PY
(cd "$data" && "$bin" --headless --seed 1 --data-dir "$data/game" --script "$src/assets/Scripts/startup_first_run.txt" \
    > "$data/first_run.out" 2>&1) || fail "the first launch did not win level 1"
run() {
    (cd "$data" && "$bin" --headless --seed "$2" --data-dir "$data/game" --script "$src/assets/Scripts/$1.txt" \
        --trace "$data/$1.jsonl" > "$data/$1.out" 2>&1) || { tail -5 "$data/$1.out" >&2; fail "$1 failed"; }
}
run team_offer 2
run team_offer_buy 3
grep -q '"event":"chat_team_offer","offer":"Gold","success":true' "$data/team_offer_buy.jsonl" ||
    { grep -i "team offer\|store" "$data/team_offer_buy.out" | tail -5 >&2; fail "the back end did not post the Gold offer"; }
if grep -q "did not record the purchase" "$data/team_offer_buy.out"; then fail "the store's report was refused"; fi
echo "team_offer: ok (the Gold bundle's purchase recorded and its offer posted in the team chat)"
