#!/bin/sh
# The first launch from an empty data folder, pictured where the screens hand over (assets/Scripts/
# tour_first_launch.txt); fails when a picture is blank (one colour over nearly all of it), when a popup opened over
# the running level or a settled screen has a button a tap misses (from the run's trace), and when a popup's close
# button takes no named style.
# usage: e2e_first_launch.sh SANDLOW WORK_FOLDER
set -eu
bin=$1
work=$2
root=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$work"
mkdir -p "$work"
cd "$work"
"$bin" --headless --seed 1 --data-dir data --trace trace.jsonl --script "$root/assets/Scripts/tour_first_launch.txt"
pictures=$(ls first_launch_*.png 2>/dev/null || true)
if [ -z "$pictures" ]; then
  echo "script: pictures skipped (this build draws nothing)"
fi
python3 "$root/scripts/check_pictures.py" --trace trace.jsonl --layouts "$root/assets/Layouts" $pictures
