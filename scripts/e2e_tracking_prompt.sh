#!/bin/sh
# The tracking pre-prompt of start-up (assets/Scripts/tracking_prompt.txt): a device whose system still asks for
# tracking (iOS 17.2, not yet asked) sees the panel once, before level 1 starts; its Next stores the confirmation and
# the system's answer; a second launch shows no panel. Every other device (the scripts' default) never sees it.
# Usage: e2e_tracking_prompt.sh SANDLOW_BINARY SOURCE_DIR WORK_FOLDER
set -eu
bin="$1"; src="$2"; work="$3"
rm -rf "$work"
mkdir -p "$work/data"
cd "$work"
fail() { echo "tracking prompt: $1" >&2; exit 1; }
cat > data/services.json <<'JSON'
{"device": {"platform": "iOS", "operatingSystem": "17.2"},
 "tracking": {"status": "notDetermined", "answer": "authorized", "delaySeconds": 0.3}}
JSON
"$bin" --headless --seed 1 --data-dir data --trace first.jsonl --script "$src/assets/Scripts/tracking_prompt.txt" \
  > first.out 2>&1 || { tail -20 first.out; fail "the first launch failed"; }
grep -q 'the tracking pre-prompt shows before the system asks' first.out || fail "the panel did not show"
grep -q '"authorized"' data/tracking.json || fail "the system's answer was not kept"
# Asked and answered: the next launch goes straight on.
printf 'wait-popup Loading 10\nwait-popup none 20\nquit\n' > again.txt
"$bin" --headless --seed 1 --data-dir data --script again.txt > again.out 2>&1 ||
  { tail -20 again.out; fail "the second launch failed"; }
grep -q 'the tracking pre-prompt shows' again.out && fail "the panel showed twice"
pictures=$(ls tracking_prompt.png 2>/dev/null || true)
python3 "$src/scripts/check_pictures.py" --trace first.jsonl $pictures
echo "tracking prompt: shown once, answered, and not again"
