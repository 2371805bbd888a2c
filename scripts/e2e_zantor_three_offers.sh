#!/bin/sh
# The three offers from an empty data folder, without developer switches: each starts from its remote
# configuration (the chain and the pick from the live-event list, the deal from its condition after its grace); the
# chain's chest slot shows its contents, its free slot is claimed, and one paid slot of each offer is bought and
# granted once, only after the store said yes.
# usage: e2e_zantor_three_offers.sh SANDLOW DATA_FOLDER SCRIPTS_FOLDER
set -eu
bin=$1
root=$2
scripts=$3
rm -rf "$root"
mkdir -p "$root"
. "$(dirname "$0")/e2e_purchase_lib.sh"

run first "$scripts/startup_first_run.txt"
# Only the offers' live events: the others' greetings stay out of this run.
python3 "$(dirname "$0")/remote_events_only.py" "$(dirname "$0")/.." "$root" FerrowOffer GlimmetOffer
run to_level "$scripts/ferrow_to_level.txt"
store '"purchase": "success"'
run offers "$scripts/offers_three.txt"
expect offers ferrow_auto_show 1 '"opened":true'
expect offers ferrow_chest_info 1 '"rewards":4'
expect offers ferrow_claim 1 '"type":"free"'
expect offers purchase_granted 1 '"product":"Ferrow 1"'
expect offers ferrow_claim 1 '"type":"iap"'
expect offers glimmet_shown 1
expect offers purchase_granted 1 '"product":"Glimmet 2"'
expect offers glimmet_grant 1 '"items":"magnet_lightning"'
expect offers zantor_shown 1
expect offers purchase_granted 1 '"product":"Zantor'
expect offers zantor_grant 1
# The free slot and one paid slot of each offer: four grants, nothing more.
expect offers reward_granted 4
grep -q 'sound_played.*Box_Slide' "$root/offers.jsonl" || { echo "FAIL offers: the chain slid without its sound"; exit 1; }
grep -q 'sound_played.*Achievement 2' "$root/offers.jsonl" || { echo "FAIL offers: the deal opened silently"; exit 1; }
if ! grep -q 'screenshot .* skipped' "$root/offers.out"; then
  for picture in offers_chain offers_chain_chest offers_pick offers_deal; do
    [ -s "$picture.png" ] || [ -s "$root/$picture.png" ] || { echo "FAIL offers: no picture $picture.png"; exit 1; }
  done
fi
# A later start grants nothing again.
run again "$scripts/zantor_home.txt"
expect again purchase_granted 0
expect again reward_granted 0
echo "three offers: each met by its configuration, a chest's contents shown, a free claim and one paid slot of each granted once"
