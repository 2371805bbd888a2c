#!/bin/sh
# The leaderboard and shell samples (`sandlow --dev --sample NAME`) on the embedded back end, each from an empty data
# folder. Leaderboard: a level won through the server's tickets and pushed, the top list alone draws nothing, the ranks
# around the player complete it with the player drawn once. Shell: no last sign-in on a fresh install, the automatic
# test makes fifteen guest players with a score each ("All Done."), the guest's tabs, the profile saved, the share
# link failing (no link service); a second run signs the guest in again from the last sign-in.
# Usage: e2e_samples_board_shell.sh SANDLOW_BINARY SOURCE_DIR WORK_DIR
set -eu
bin="$1"; src="$2"; work="$3"
fail() { echo "samples_board_shell: $1" >&2; exit 1; }
rm -rf "$work"; mkdir -p "$work"
run() {
    mkdir -p "$work/$1"
    (cd "$work" && "$bin" --headless --dev --data-dir "$work/$1" --sample "$1" \
        --script "$src/assets/Scripts/$2.txt" > "$work/$2.out" 2>&1) || { tail -8 "$work/$2.out" >&2; fail "$2 failed"; }
}
has() { grep -q "$2" "$work/$1.out" || fail "$1 does not show $2"; }

run leaderboard sample_leaderboard
score="$(sed -n 's/.*Push [A-Za-z0-9]* \([0-9]*\): True.*/\1/p' "$work/sample_leaderboard.out" | head -1)"
[ -n "$score" ] || fail "the score was not pushed"
# print-texts lines: after the top list alone, after the around list, after the history steps.
# A text may span lines (the console): a block runs from its "script: texts:" line to the next "script:" line.
texts() {
    awk -v n="$1" '/^script: texts:/ { k++; on = (k == n) } /^script: line/ { on = 0 }
        on { printf "%s ", $0 } END { print "" }' "$work/sample_leaderboard.out"
}
texts 1 | grep -q "\"$score\"" && fail "rows were drawn before the around list came"
[ "$(texts 2 | grep -o "\"$score\"" | wc -l)" -eq 1 ] || fail "the player is not drawn once"
[ "$(texts 3 | grep -o "\"$score\"" | wc -l)" -eq 1 ] || fail "stepping back from the current season changed the rows"

run shell sample_shell
has sample_shell "Dont have login info"
[ "$(grep -c '^\[INFO\] Done: ' "$work/sample_shell.out")" -eq 15 ] || fail "the automatic test did not make 15 players"
has sample_shell "All Done."
has sample_shell "Update info success"
has sample_shell "Share link failed."
run shell sample_shell_last
has sample_shell_last "signInType: 1"
grep -q "guestSecret\|sid1\.\|srt1\." "$work"/*.out && fail "a secret or token reached the output"
echo "samples_board_shell: ok (score $score drawn once; 15 test players; profile saved; share refused)"
