#!/bin/sh
# Regenerates the goal icons of the props: builds the icon tool and renders every model of
# assets/GameAssets/PropModels.json (written by scripts/make_levels.py) into assets/Sprites/<model>_SDF.png and the
# atlas assets/Atlas/propicon.json. Needs no display (SDL's offscreen driver). Run from anywhere:
#   sh scripts/make_prop_icons.sh [--size PIXELS]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SANDLOW_BUILD_DIR:-$root/build}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja
cmake --build "$build" -j "${SANDLOW_JOBS:-3}" --target sandlow-propicons
"$build/apps/sandlow-propicons" --assets "$root/assets" "$@"
