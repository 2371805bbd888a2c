#!/usr/bin/env bash
# One entry point: ./sandlow.sh play | test | bench | build [cmake args] | fuzz [SECONDS] | soak [N]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${SANDLOW_BUILD_DIR:-$root/build}"
jobs="${SANDLOW_JOBS:-$(nproc)}"

configure() {
  "$root/scripts/setup.sh"
  cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
}

cmd="${1:-play}"
shift || true
case "$cmd" in
  build)
    configure "$@"
    cmake --build "$build" -j "$jobs"
    ;;
  test)
    configure "$@"
    cmake --build "$build" -j "$jobs"
    ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300
    ;;
  bench)
    configure
    cmake --build "$build" -j "$jobs"
    for b in "$build"/bench/bench_*; do "$b" --benchmark_min_time=0.2; done
    ;;
  play)
    configure
    cmake --build "$build" -j "$jobs" --target sandlow
    if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
      exec "$build/apps/sandlow" "$@"
    else
      echo "No display found: running a short headless demo."
      exec "$build/apps/sandlow" --headless --level 1 --script "$root/assets/Scripts/demo.txt" "$@"
    fi
    ;;
  fuzz)
    # libFuzzer targets built with clang in build-fuzz/: seeds replayed, then SECONDS of fuzzing each (default 60).
    exec "$root/scripts/fuzz.sh" "$@"
    ;;
  soak)
    # Kills the game N times (default 100) at random moments of a scripted session and checks the store each time.
    configure
    cmake --build "$build" -j "$jobs" --target sandlow
    exec "$root/scripts/soak.sh" "$build/apps/sandlow" "$@"
    ;;
  *)
    echo "usage: $0 play|test|bench|build|fuzz [SECONDS]|soak [N]" >&2
    exit 2
    ;;
esac
