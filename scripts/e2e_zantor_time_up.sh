#!/bin/sh
# The deal at a time-up: a level runs out of time and the player, short of coins, asks for more; the deal's popup
# (its remote position is the time-up screen) opens in place of the shop, and closing it opens the shop.
# usage: e2e_zantor_time_up.sh SANDLOW DATA_FOLDER SCRIPTS_FOLDER
set -eu
bin=$1
root=$2
scripts=$3
rm -rf "$root"
mkdir -p "$root"
. "$(dirname "$0")/e2e_purchase_lib.sh"

run first "$scripts/startup_first_run.txt"
python3 "$(dirname "$0")/remote_events_only.py" "$(dirname "$0")/.." "$root"
# Closed without buying, the deal's popup hands over to the shop.
sed 's/^quit$/wait-popup Zantor 5\nwait 1\ntap Panel\/buttonClose\nwait 2\nquit/' "$scripts/zantor_time_up.txt" > "$root/close.txt"
run time_up "$root/close.txt" 0 --dev-powerups
expect time_up zantor_shown 1
expect time_up glimmet_shown 0
expect time_up popup_opened 1 '"popup":"Shop"'
shown=$(grep -n '"event":"zantor_shown"' "$root/time_up.jsonl" | cut -d: -f1)
shop=$(grep -n '"popup":"Shop"' "$root/time_up.jsonl" | grep popup_opened | cut -d: -f1)
[ "$shop" -gt "$shown" ] || { echo "FAIL time_up: the shop opened before the deal was closed"; exit 1; }
echo "deal at a time-up: the deal's popup in place of the shop, the shop after it"
