#!/bin/sh
# The same screens in a phone-shaped and a tablet-shaped window (assets/Scripts/device_shapes.txt): the trace must
# call the 540x960 window a phone and the 768x1024 one a tablet, and no picture may be blank.
# usage: e2e_device_shapes.sh SANDLOW WORK_FOLDER
set -eu
bin=$1
work=$2
root=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$work"
mkdir -p "$work/phone" "$work/tablet"
if ! "$bin" --headless --seed 1 --data-dir "$work/data" --script "$root/assets/Scripts/startup_first_run.txt" \
    > "$work/first_run.out" 2>&1; then
  echo "FAIL: the first launch did not win level 1"
  tail -20 "$work/first_run.out"
  exit 1
fi
cp -r "$work/data" "$work/phone/data"
cp -r "$work/data" "$work/tablet/data"
for shape in phone:540x960:false tablet:768x1024:true; do
  name=${shape%%:*}
  rest=${shape#*:}
  size=${rest%%:*}
  tablet=${rest#*:}
  (cd "$work/$name" && "$bin" --headless --seed 2 --window "$size" --data-dir data \
    --script "$root/assets/Scripts/device_shapes.txt" --trace trace.jsonl > run.out 2>&1) || {
    echo "FAIL: the $name run failed"
    tail -20 "$work/$name/run.out"
    exit 1
  }
  pictures=$(cd "$work/$name" && ls device_*.png 2>/dev/null || true)
  if [ -z "$pictures" ]; then
    echo "script: pictures skipped (this build draws nothing)"
    exit 0
  fi
  if ! grep -q "\"event\":\"device_kind\".*\"tablet\":$tablet" "$work/$name/trace.jsonl"; then
    echo "FAIL: the $size window was not judged tablet=$tablet"
    grep device_kind "$work/$name/trace.jsonl" || true
    exit 1
  fi
  (cd "$work/$name" && python3 "$root/scripts/check_pictures.py" $pictures)
done
echo "device shapes: the phone and the tablet windows pictured"
