#!/bin/sh
# The chain offer end to end on one data folder across runs: shown once a day at its level, a free claim and a paid
# one (granted once each, the chain slides), a cancelled purchase (nothing granted, the popup still works), a run
# killed between payment and grant (granted once at the next start), the next day's automatic opening, and a remote
# entry with an out-of-range pack id (offer off, logged, home working).
# usage: e2e_ferrow.sh SANDLOW DATA_FOLDER SCRIPTS_FOLDER
set -eu
bin=$1
root=$2
scripts=$3
rm -rf "$root"
mkdir -p "$root"

. "$(dirname "$0")/e2e_purchase_lib.sh"

run first "$scripts/startup_first_run.txt"
run to_level "$scripts/ferrow_to_level.txt"

store '"purchase": "success"'
run claims "$scripts/ferrow_claims.txt"
expect claims ferrow_auto_show 1 '"opened":true'
expect claims ferrow_shown 1
expect claims ferrow_claim 1 '"type":"free"'
expect claims ferrow_buy 1 '"product":"Ferrow 1"'
expect claims purchase_granted 1 '"product":"Ferrow 1"'
expect claims ferrow_claim 1 '"type":"iap"'
expect claims ferrow_slide 2
# The free coins and the paid pack: two grants, nothing more.
expect claims reward_granted 2
grep -a -q 'Fw_AlreadyShowFerrow' "$root"/prefs.sqlite* || { echo "FAIL claims: no once-a-day stamp"; exit 1; }

store '"purchase": "cancel"'
run cancel "$scripts/ferrow_cancel.txt"
expect cancel ferrow_auto_show 0
expect cancel ferrow_claim 2 '"type":"free"'
expect cancel purchase_failed 1
expect cancel purchase_granted 0
expect cancel reward_granted 2
expect cancel ferrow_closed 1

store '"purchase": "success", "killAfterPayment": true'
run killed "$scripts/ferrow_killed.txt" 137
expect killed purchase_granted 0

store '"purchase": "success"'
run next_day "$scripts/ferrow_next_day.txt"
expect next_day purchase_granted 1 '"product":"Ferrow 2"'
expect next_day ferrow_paid_grant 1
expect next_day ferrow_auto_show 1 '"opened":true'
run again "$scripts/ferrow_bad_config.txt"
expect again purchase_granted 0

# A remote entry naming pack 9 of a six-pack list.
sed 's/\\"packLoop\\":\[3,4,5\]/\\"packLoop\\":[3,4,9]/' "$(dirname "$scripts")/RemoteConfig/remote_config.json" > "$root/remote_config.json"
grep -q '4,9\]' "$root/remote_config.json" || { echo "FAIL: the bad entry was not written"; exit 1; }
run bad "$scripts/ferrow_bad_config.txt"
grep -q 'pack id 9 is outside endlessList' "$root/bad.out" || { echo "FAIL bad: no log line for pack 9"; exit 1; }
expect bad ferrow_shown 0
echo "chain offer: shown once a day, free and paid claims granted once, cancel, kill and a bad entry as expected"
