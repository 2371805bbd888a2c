#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while.
#   scripts/fuzz.sh [SECONDS]   replays each target's committed seeds, then fuzzes each for SECONDS (default 60)
# SANDLOW_FUZZ_TARGETS="json_parse csv_table" limits the targets; SANDLOW_JOBS runs that many targets at once;
# SANDLOW_FUZZ_OPT sets the build's optimisation (default -O1; CI's short runs take -O0, half the compile time).
# Each run starts from the committed seeds plus what earlier runs found (kept in the build folder, not committed).
# A crash fails the run and prints its reproducer: the input's bytes and the command that replays it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="${SANDLOW_FUZZ_BUILD_DIR:-$root/build-fuzz}"
jobs="${SANDLOW_JOBS:-$(nproc)}"
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "usage: fuzz [SECONDS]" >&2; exit 2; }

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSANDLOW_BUILD_FUZZ=ON -DSANDLOW_BUILD_TESTS=OFF -DSANDLOW_BUILD_BENCH=OFF -DSANDLOW_BUILD_RENDER=OFF \
  -DSANDLOW_FUZZ_OPT="${SANDLOW_FUZZ_OPT:--O1}" >/dev/null
cmake --build "$build" -j "$jobs" --target fuzzers

targets=()
if [ -n "${SANDLOW_FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<<"$SANDLOW_FUZZ_TARGETS"
else
  for src in "$root"/fuzz/*_fuzz.cpp; do
    name="$(basename "$src" _fuzz.cpp)"
    targets+=("$name")
  done
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
logs="$build/fuzz-logs"
mkdir -p "$logs"

# One target: replay its seeds, then fuzz. Writes <name>.log and <name>.status (ok / crash) into the logs folder.
run_one() {
  local name="$1" bin="$build/fuzz/fuzz_$1"
  local seeds="$root/fuzz/corpus/$name" work="$build/fuzz-corpus/$name" art="$build/fuzz-artifacts/$name/"
  local dict=() log="$logs/$name.log"
  mkdir -p "$seeds" "$work" "$art"
  [ -f "$root/fuzz/dict/$name.dict" ] && dict=(-dict="$root/fuzz/dict/$name.dict")
  rm -f "$art"crash-* "$art"leak-* "$art"timeout-* "$art"oom-*
  local common=(-timeout=10 -rss_limit_mb=2048 -artifact_prefix="$art" "${dict[@]}")
  {
    echo "== $name: replaying $(find "$seeds" -type f | wc -l) seeds"
    "$bin" "${common[@]}" -runs=0 "$seeds" &&
      echo "== $name: fuzzing for ${seconds}s" &&
      "$bin" "${common[@]}" -max_total_time="$seconds" -print_final_stats=1 "$work" "$seeds"
  } >"$log" 2>&1 && echo ok >"$logs/$name.status" || echo crash >"$logs/$name.status"
}
export -f run_one
export build root seconds logs

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'

failed=0
passed=0
for name in "${targets[@]}"; do
  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$logs/$name.log" | grep -o '[0-9]*$' | tail -1 || true)"
  if [ "$(cat "$logs/$name.status" 2>/dev/null)" = ok ]; then
    echo "fuzz $name: ok, ${execs:-0} runs"
    passed=$((passed + 1))
    continue
  fi
  failed=$((failed + 1))
  echo "fuzz $name: FAILED"
  tail -n 60 "$logs/$name.log"
  for f in "$build/fuzz-artifacts/$name/"*; do
    [ -f "$f" ] || continue
    echo "reproducer $f ($(stat -c %s "$f") bytes), hex:"
    od -An -tx1 -v "$f" | head -n 40
    echo "replay: $build/fuzz/fuzz_$name $f"
  done
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
