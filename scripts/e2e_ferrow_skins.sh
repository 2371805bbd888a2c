#!/bin/sh
# The chain offer in both themes from an empty data folder, without developer switches: the space theme (the
# remote entry's six-slot layout) and the pirate theme (the same entry with the three-slot layout). In each the free
# slot is claimed and the paid slot bought: two slides, two grants, the popup's sounds and pictures.
# usage: e2e_ferrow_skins.sh SANDLOW DATA_FOLDER SCRIPTS_FOLDER
set -eu
bin=$1
base=$2
scripts=$3
. "$(dirname "$0")/e2e_purchase_lib.sh"

for theme in space pirate; do
  root="$base/$theme"
  rm -rf "$root"
  mkdir -p "$root"
  run first "$scripts/startup_first_run.txt"
  python3 "$(dirname "$0")/remote_events_only.py" "$(dirname "$0")/.." "$root" FerrowOffer
  if [ "$theme" = pirate ]; then
    sed -i 's/uiStyle\\":0/uiStyle\\":1/' "$root/remote_config.json"
    grep -q 'uiStyle\\":1' "$root/remote_config.json" || { echo "FAIL $theme: the three-slot entry was not written"; exit 1; }
  fi
  run to_level "$scripts/ferrow_to_level.txt"
  store '"purchase": "success"'
  run skin "$scripts/ferrow_skins.txt"
  expect skin ferrow_shown 1 "\"layout\":\"$([ "$theme" = space ] && echo six || echo three)\""
  expect skin ferrow_claim 1 '"type":"free"'
  expect skin ferrow_claim 1 '"type":"iap"'
  expect skin ferrow_slide 2
  expect skin reward_granted 2
  for sound in Tap_To_Box Box_Slide Unlock; do
    grep -q "sound_played.*$sound" "$root/skin.jsonl" || { echo "FAIL $theme: no $sound"; exit 1; }
  done
  if [ "$theme" = pirate ]; then
    grep -q 'sound_played.*BtnFallingDown' "$root/skin.jsonl" || { echo "FAIL $theme: the title fell silently"; exit 1; }
  fi
  # The offer's own parts log nothing wrong (a missing picture, part or layout component).
  if grep -E -i 'error.*(ferrow|slot|pirate|sprite|layout)' "$root/skin.out" | grep -q .; then
    grep -E -i 'error.*(ferrow|slot|pirate|sprite|layout)' "$root/skin.out" | head -5
    echo "FAIL $theme: error lines"
    exit 1
  fi
done
echo "chain offer themes: space and pirate each claimed free, bought once, slid twice with their sounds"
