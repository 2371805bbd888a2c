#!/usr/bin/env bash
# Pictures of levels 1, 20 and 50 at their start and after 30 s of autoplay, at the game's window size under Xvfb:
# OUT/level1/level_start.png, OUT/level1/level_after_30s.png, ... (OUT defaults to build/tour_levels); then the
# special pieces: the speed boost (level 7), the magnifying glass (9), the sliding doors (11) and the dizzy mushroom
# (14), each ahead of the hole and once the bot has reached it: OUT/level7/special_start.png, special_after.png, ...
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SANDLOW_BUILD_DIR:-$root/build}"
out="${1:-$build/tour_levels}"
for level in 1 20 50; do
  dir="$out/level$level"
  mkdir -p "$dir"
  data="$(mktemp -d)"
  (cd "$dir" && xvfb-run -a -s "-screen 0 1080x1920x24" "$build/apps/sandlow" --data-dir "$data" --seed 1 \
     --level "$level" --show-fps --script "$root/assets/Scripts/tour_level.txt" > run.log 2>&1) ||
    { echo "level $level: the tour failed, see $dir/run.log" >&2; exit 1; }
  rm -rf "$data"
  echo "level $level: $dir/level_start.png $dir/level_after_30s.png"
done
for level in 7 9 11 14; do
  dir="$out/level$level"
  mkdir -p "$dir"
  data="$(mktemp -d)"
  (cd "$dir" && xvfb-run -a -s "-screen 0 1080x1920x24" "$build/apps/sandlow" --data-dir "$data" --seed 1 \
     --level "$level" --script "$root/assets/Scripts/tour_special.txt" > run.log 2>&1) ||
    { echo "level $level: the tour failed, see $dir/run.log" >&2; exit 1; }
  rm -rf "$data"
  echo "level $level: $dir/special_start.png $dir/special_after.png"
done
