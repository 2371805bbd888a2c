#!/bin/sh
# The mission pass demo host (`--sample pass-demo`, a developer run) from an empty data folder: the level text
# follows the level buttons, "Complete 30 levels" reports thirty completed levels to the pass, the pass's banner
# shows, and its button opens the pass in the demo's popup panel. Without --dev the sample is refused.
# Usage: e2e_pass_demo.sh SANDLOW_BINARY SOURCE_DIR WORK_DIR
set -eu
game="$1"; src="$(cd "$2" && pwd)"; work="$3"
fail() { echo "pass demo: FAILED: $1" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
(cd "$work" && "$game" --headless --dev --sample pass-demo --data-dir "$work/data" --trace "$work/t.jsonl" \
  --script "$src/assets/Scripts/pass_demo.txt" >"$work/out.txt" 2>&1) || { cat "$work/out.txt"; fail "the run failed"; }
grep "script:" "$work/out.txt"
grep -q 'Current level: 1$' "$work/out.txt" || fail "the level button did not raise the level"
grep -q 'Current level: 100$' "$work/out.txt" || fail "the cheat did not set level 100"
[ "$(grep -c '"event":"mission_pass_progress"' "$work/t.jsonl")" = 30 ] || fail "not thirty completed levels"
grep -q '"Premium Pass' "$work/out.txt" || fail "no pass banner"
grep -q '"event":"mission_pass_popup","open":true' "$work/t.jsonl" || fail "the pass did not open"
if "$game" --headless --sample pass-demo --data-dir "$work/data2" --frames 2 >"$work/refused.txt" 2>&1; then
  fail "the sample ran outside a developer run"
fi
echo "pass demo: ok"
