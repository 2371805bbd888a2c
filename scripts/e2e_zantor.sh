#!/bin/sh
# The deal offer: started by its remote condition, it opens after its grace (none before), the deal follows the last
# purchase's price, a paid deal is granted once (a timed booster with it), a cancelled one grants nothing, and a
# payment a killed run left unfinished is granted once at the next start.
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

run grace "$scripts/zantor_home.txt" 0
expect grace zantor_shown 0
grep -q 'Zantor: In FirstOpen duration' "$root/grace.out" || { echo "FAIL grace: the deal did not start"; exit 1; }

# A $4.99 purchase: the deal for prices 3 to 9.99 (with 30 minutes of unlimited lightning).
run shop "$scripts/zantor_shop_pack.txt" 0
expect shop purchase_granted 1 '"product":"Pack 2"'
run paid "$scripts/zantor_open.txt" 0
expect paid zantor_shown 1 '"dealId":2'
expect paid purchase_granted 1 '"product":"Zantor 2"'
expect paid zantor_grant 1
expect paid reward_granted 1 '"lightningMinute":30'

store '"purchase": "cancel"'
run cancel "$scripts/zantor_open_later.txt" 0
expect cancel purchase_failed 1
expect cancel zantor_grant 0

killed_then_granted_once "$scripts/zantor_open_later.txt" zantor_grant "Zantor 2"
echo "deal offer: none in its grace, then the deal of the last price, paid once with its timed booster, cancelled, killed and finished once"
