#!/bin/sh
# A scripted run that starts on the home view as a returning player does: a fresh data folder, level 1 won from the
# first launch (assets/Scripts/startup_first_run.txt), then SCRIPT on the next launch with the extra arguments.
# usage: e2e_from_home.sh SANDLOW DATA_FOLDER SCRIPT [ARGUMENTS...]
set -eu
bin=$1
data=$2
script=$3
shift 3
scripts=$(cd "$(dirname "$0")/../assets/Scripts" && pwd)
rm -rf "$data"
mkdir -p "$data"
if ! "$bin" --headless --seed 1 --data-dir "$data" --script "$scripts/startup_first_run.txt" > "$data/first_run.out" 2>&1; then
  echo "FAIL: the first launch did not win level 1"
  tail -20 "$data/first_run.out"
  exit 1
fi
exec "$bin" --headless --seed 2 --data-dir "$data" --script "$script" "$@"
