#!/usr/bin/env bash
# One entry point: ./sandlow.sh play | test | bench | build [cmake args] | fuzz [SECONDS] | soak [N] [E] | format [--check] | leveldesign [N] [options]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${SANDLOW_BUILD_DIR:-$root/build}"
jobs="${SANDLOW_JOBS:-$(nproc)}"
# The compiler cache keys on paths relative to the checkout, so every clone and work tree shares one cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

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
    # SANDLOW_CTEST_EXCLUDE: a regular expression of tests this run leaves out (see .ci/run).
    ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300 ${SANDLOW_CTEST_EXCLUDE:+-E "$SANDLOW_CTEST_EXCLUDE"}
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
  format)
    # clang-format over every tracked C++ file; --check lists the files that differ and fails.
    "$root/scripts/setup.sh"
    cd "$root"
    mapfile -t files < <(git ls-files '*.h' '*.cpp')
    if [ "${1:-}" = "--check" ]; then
      bad="$(printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$jobs" clang-format --dry-run 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: .*/\1/p' | sort -u)"
      if [ -n "$bad" ]; then
        echo "These files differ from .clang-format (run ./sandlow.sh format):" >&2
        echo "$bad" >&2
        exit 1
      fi
      echo "format: ${#files[@]} files match .clang-format"
    else
      printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$jobs" clang-format -i
    fi
    ;;
  leveldesign)
    # The level-design program on level N of the game's level database (commands from --script FILE).
    configure
    cmake --build "$build" -j "$jobs" --target sandlow-leveldesign
    exec "$build/apps/sandlow-leveldesign" "$@"
    ;;
  layers)
    # Fails on any include of engine/, services/ or game/ that reaches up the order of folders (game/README.md,
    # engine/README.md).
    python3 "$root/scripts/check_layers.py" "$root"
    ;;
  *)
    echo "usage: $0 play|test|bench|build|fuzz [SECONDS]|soak [N] [E]|format [--check]|layers|leveldesign [N]" >&2
    exit 2
    ;;
esac
