#!/bin/sh
# The home profile tutorial end to end, checked from the traces: level 1 won on the first launch, the developer's
# jump to level 18, then the next home entry's queue shows the overlay (assets/Scripts/profile_tutorial.txt); the
# avatar tap ends it and opens the set-up; a later launch shows it no more.
# Usage: e2e_profile_tutorial.sh SANDLOW_BINARY SOURCE_DIR DATA_DIR
set -eu
bin="$1"; src="$2"; data="$3"
fail() { echo "profile_tutorial: $1" >&2; exit 1; }
rm -rf "$data"; mkdir -p "$data"
run() {
    (cd "$data" && "$bin" --headless --seed 1 --data-dir "$data/game" --script "$src/assets/Scripts/$1.txt" \
        --trace "$data/$1.jsonl" > "$data/$1.out" 2>&1) || { tail -5 "$data/$1.out" >&2; fail "$1 failed"; }
}
run startup_first_run
# No live event: their greetings stay out of the home queue.
python3 "$src/scripts/remote_events_only.py" "$src" "$data/game"
run profile_tutorial_jump
run profile_tutorial
grep -q '"profile_tutorial","state":"shown"' "$data/profile_tutorial.jsonl" || fail "the tutorial did not show"
grep -q '"profile_tutorial","state":"done"' "$data/profile_tutorial.jsonl" || fail "the avatar tap did not end it"
run profile_tutorial_again
grep -q '"profile_tutorial"' "$data/profile_tutorial_again.jsonl" && fail "the tutorial showed again"
echo "profile_tutorial: ok"
