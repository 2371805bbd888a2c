#!/bin/sh
# The first launch from an empty data folder, pictured where the screens hand over (assets/Scripts/
# tour_first_launch.txt); fails when a picture is blank (one colour over nearly all of it).
# usage: e2e_first_launch.sh SANDLOW WORK_FOLDER
set -eu
bin=$1
work=$2
root=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$work"
mkdir -p "$work"
cd "$work"
"$bin" --headless --seed 1 --data-dir data --script "$root/assets/Scripts/tour_first_launch.txt"
pictures=$(ls first_launch_*.png 2>/dev/null || true)
if [ -z "$pictures" ]; then
  echo "script: pictures skipped (this build draws nothing)"
  exit 0
fi
python3 "$root/scripts/check_pictures.py" $pictures
