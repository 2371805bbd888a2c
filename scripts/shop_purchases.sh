#!/bin/sh
# The shop's purchases end to end, on one data folder across runs, as the store stand-in answers them
# (services.json "store"): paid (granted once), declined and cancelled (nothing), a paid transaction answered twice
# (granted once), and a run killed between payment and grant (granted once at the next start, never again). Every
# run takes the real start: the first wins level 1 from the empty folder, the others land on the home view.
# usage: shop_purchases.sh SANDLOW DATA_FOLDER SCRIPTS_FOLDER
set -eu
bin=$1
root=$2
scripts=$3
rm -rf "$root"
mkdir -p "$root"

. "$(dirname "$0")/e2e_purchase_lib.sh"
# A start that only checks what the coin counter shows.
start_showing() {
  printf 'wait-popup Loading 10\nwait-popup none 20\nwait 1\nexpect-text "%s"\nquit\n' "$2" > "$root/$1.txt"
  run "$1" "$root/$1.txt"
}

run first "$scripts/startup_first_run.txt"
expect first level_won 1

store '"purchase": "success"'
run paid "$scripts/shop_buy_success.txt"
expect paid purchase_granted 1
expect paid reward_granted 1
# The grant is on record under its transaction id in the player's store.
tx=$(sed -n 's/.*"event":"purchase_granted".*"transactionId":"\([^"]*\)".*/\1/p' "$root/paid.jsonl")
[ -n "$tx" ] && cat "$root"/prefs.sqlite* | grep -aq "IAPGranted_$tx" || { echo "FAIL paid: no record of $tx in the store"; exit 1; }

store '"purchase": "failure", "failureReason": "PaymentDeclined"'
run declined "$scripts/shop_buy_failed.txt"
expect declined purchase_failed 1
expect declined purchase_granted 0
expect declined reward_granted 0

store '"purchase": "cancel"'
run cancelled "$scripts/shop_buy_cancelled.txt"
expect cancelled purchase_failed 1
expect cancelled purchase_granted 0
expect cancelled reward_granted 0

store '"purchase": "duplicate"'
run duplicate "$scripts/shop_buy_duplicate.txt"
expect duplicate purchase_granted 1
expect duplicate purchase_duplicate 1
expect duplicate reward_granted 1

store '"purchase": "success", "killAfterPayment": true'
run killed "$scripts/shop_buy_killed.txt" 137
expect killed purchase_granted 0
grep -q '"unfinished":\[{' "$root/store_purchases.json" || { echo "FAIL killed: no unfinished payment"; exit 1; }

store '"purchase": "success"'
start_showing restart 3000
expect restart purchase_granted 1
expect restart reward_granted 1
start_showing restart_again 3000
expect restart_again purchase_granted 0
expect restart_again reward_granted 0
echo "shop purchases: paid, declined, cancelled, duplicate and killed runs as expected"
