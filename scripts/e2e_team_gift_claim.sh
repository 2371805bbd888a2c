#!/bin/sh
# A teammate's team gift claimed end to end on the embedded back end. A first run signs the player in and wins level
# 1; the operator tool then puts him into a team with a teammate whose Gold team offer (the back end's own message
# form) waits in the team chat. assets/Scripts/team_gift_claim.txt opens the Team tab, sees the row "got a Gold Team
# Gift!" with its claim button, claims it: the back end records the claim once and mails the gift, the game floats
# the 60 minutes of unlimited lives from the button, and the gift mail is collected from the mailbox.
# Usage: e2e_team_gift_claim.sh SANDLOW_BINARY BACKEND_BINARY SOURCE_DIR DATA_DIR
set -eu
bin="$1"; backend="$2"; src="$3"; data="$4"
fail() { echo "team gift claim: $1" >&2; exit 1; }
rm -rf "$data"; mkdir -p "$data/game"
python3 "$src/scripts/remote_events_only.py" "$src" "$data/game" > /dev/null
store="$data/game/backend"
(cd "$data" && "$bin" --headless --seed 1 --data-dir "$data/game" --script "$src/assets/Scripts/startup_first_run.txt" \
    > "$data/first_run.out" 2>&1) || fail "the first launch did not win level 1"
"$backend" admin export "$data/users.json" --collection User --data-dir "$store" | grep -q "^ok:" || fail "export"
uid="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["writes"][0]["path"].split("/")[1])' "$data/users.json")"
python3 - "$data/seed.json" "$uid" <<'PY'
import json, sys
path, uid = sys.argv[1], sys.argv[2]
golden = {"FrameMP": 4102444800}  # the pass frame until 2100: the teammate's name is golden
writes = [
    {"op": "set", "path": "UserGuild/team-1", "data": {
        "name": "Holes", "badgeId": "", "isPublic": True, "createdAt": {"$in": -86400}, "country": "US",
        "members": [{"uid": uid, "role": "admin", "name": "Sandy", "joinedAt": {"$in": -86400}},
                    {"uid": "mate-1", "role": "member", "name": "Mia", "joinedAt": {"$in": -3600},
                     "moreInfo": {"displayName": "Mia", "unlockedFrames": golden}}],
        "privateData": {"memberCount": 2, "blackList": []}}},
    {"op": "merge", "path": "User/" + uid, "data": {"guild": "team-1", "displayName": "Sandy", "country": "US"}},
    {"op": "set", "path": "User/mate-1", "data": {"displayName": "Mia", "country": "US", "guild": "team-1",
                                                  "profile": {"unlockedFrames": golden}}},
    {"op": "set", "path": "UserChat/offer-1", "data": {
        "channel": "team-1", "sender": "mate-1", "message": "team offer", "typeChat": "teamOffer_Gold",
        "isPublic": True, "idMemberDonate": [], "moreInfo": {"displayName": "Mia", "unlockedFrames": golden},
        "createdAt": {"$in": -600}, "updatedAt": {"$in": -600}, "ttl": {"$in": 86400}}},
]
json.dump({"writes": writes}, open(path, "w"))
PY
"$backend" admin import "$data/seed.json" --data-dir "$store" | grep -q "^ok: wrote 4" || fail "seed import"
(cd "$data" && "$bin" --headless --seed 2 --data-dir "$data/game" --script "$src/assets/Scripts/team_gift_claim.txt" \
    --trace "$data/claim.jsonl" > "$data/claim.out" 2>&1) || { tail -5 "$data/claim.out" >&2; fail "the script failed"; }
has() { grep -q "$1" "$data/claim.jsonl" || fail "$2"; }
has '"event":"chat_team_offer_claim","type":"teamOffer_Gold"' "the claim did not go through"
[ "$(grep -c '"event":"team_offer_claimed"' "$data/claim.jsonl")" -eq 1 ] || fail "the gift was not claimed exactly once"
has '"event":"team_offer_claimed","count":60,"gift":"HeartMinutes","offer":"Gold"' "the claim floated no 60 minutes of lives"
has '"event":"social_floating_reward"' "no floating reward played"
has '"event":"golden_name"' "the teammate's name was not golden"
has '"event":"social_mail_claim","gifts":{"HeartMinutes":60}' "the gift mail did not grant the 60 minutes"
"$backend" admin export "$data/chat.json" --collection UserChat --data-dir "$store" | grep -q "^ok:" || fail "chat export"
python3 - "$data/chat.json" "$uid" <<'PY' || fail "the back end did not record the claim once"
import json, sys
doc = [w for w in json.load(open(sys.argv[1]))["writes"] if w["path"] == "UserChat/offer-1"][0]["data"]
assert doc["idMemberDonate"] == [sys.argv[2]], doc["idMemberDonate"]
PY
echo "team gift claim: ok (the Gold gift claimed once, floated, mailed and collected)"
