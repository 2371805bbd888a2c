#!/bin/sh
# The deal offer: as shipped nothing starts it (no deal anywhere); with the developer switch --dev-offers it opens
# after its grace, the deal follows the last purchase's price, a paid deal is granted once (a timed booster with it), a cancelled one grants nothing, and a payment a killed run left
# unfinished is granted once at the next start.
# usage: e2e_zantor.sh SANDLOW DATA_FOLDER SCRIPTS_FOLDER
set -eu
bin=$1
root=$2
scripts=$3
rm -rf "$root"
mkdir -p "$root"
. "$(dirname "$0")/e2e_purchase_lib.sh"

run first "$scripts/startup_first_run.txt" 0
run to_level "$scripts/ferrow_to_level.txt" 0
# The chain offer's first opening out of the way.
store '"purchase": "success"'
run chain "$scripts/ferrow_claims.txt" 0

run shipped "$scripts/zantor_home.txt" 0
expect shipped zantor_shown 0
grep -q 'Zantor: 1st Open day' "$root/shipped.out" && { echo "FAIL shipped: the deal ran without the switch"; exit 1; }

# A $4.99 purchase: the deal for prices 3 to 9.99 (with 30 minutes of unlimited lightning).
run shop "$scripts/zantor_shop_pack.txt" 0
expect shop purchase_granted 1 '"product":"Pack 2"'
run paid "$scripts/zantor_open.txt" 0 --dev-offers
expect paid zantor_shown 1 '"dealId":2'
expect paid purchase_granted 1 '"product":"Zantor 2"'
expect paid zantor_grant 1
expect paid reward_granted 1 '"lightningMinute":30'

store '"purchase": "cancel"'
run cancel "$scripts/zantor_open_later.txt" 0 --dev-offers
expect cancel purchase_failed 1
expect cancel zantor_grant 0

killed_then_granted_once "$scripts/zantor_open_later.txt" zantor_grant "Zantor 2"
echo "deal offer: off as shipped; with the switch the deal of the last price, paid once with its timed booster, cancelled, killed and finished once"
