#!/bin/sh
# The pick offer: without its live-event entry nothing starts it; with the developer switch --dev-offers (its built-in
# configuration) its home button opens the three chests, the middle one and the last one are filled with two items each, the middle one is bought and its
# own two items are granted once; the next season a cancelled buy grants nothing and a payment a killed run left
# unfinished is granted once (with the items chosen before) at the next start.
# usage: e2e_glimmet.sh SANDLOW DATA_FOLDER SCRIPTS_FOLDER
set -eu
bin=$1
root=$2
scripts=$3
rm -rf "$root"
mkdir -p "$root"
. "$(dirname "$0")/e2e_purchase_lib.sh"

src=$(dirname "$0")/..
run first "$scripts/startup_first_run.txt"
# No live event: their greetings stay out of the pick's runs.
python3 "$src/scripts/remote_events_only.py" "$src" "$root"
run shipped "$scripts/zantor_home.txt"
expect shipped glimmet_shown 0
grep -q 'Glimmet is not available' "$root/shipped.out" && { echo "FAIL shipped: the pick ran without its entry"; exit 1; }

store '"purchase": "success"'
run paid "$scripts/glimmet_pick.txt" 0 --dev-offers
expect paid glimmet_shown 1 '"packs":"1_2_3"'
expect paid glimmet_confirmed 2
expect paid purchase_granted 1 '"product":"Glimmet 2"'
expect paid glimmet_grant 1 '"items":"magnet_lightning"'
expect paid reward_granted 1 '"lightningMinute":60'

# The booster unlock greets the next start at the offer's level, once.
greeting greeting
# The next season (the pick was bought in the last one).
sed 's/^clock .*/clock 2030-01-09 10:00/' "$scripts/glimmet_pick.txt" > "$root/next_season.txt"
store '"purchase": "cancel"'
run cancel "$root/next_season.txt" 0 --dev-offers
expect cancel glimmet_shown 1
expect cancel purchase_failed 1
expect cancel glimmet_grant 0

killed_then_granted_once "$root/next_season.txt" glimmet_grant "Glimmet 2" '"items":"magnet_lightning"'
echo "pick offer: off without its entry; with the switch the bought slot's own choice granted once, cancelled, killed and finished once"
