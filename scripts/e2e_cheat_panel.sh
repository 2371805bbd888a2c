#!/bin/sh
# The developer's panel end to end from fresh data folders (only the weekly challenge's season runs):
# - with --dev, assets/Scripts/cheat_panel.txt opens the panel from the settings popup, jumps to level 12 and shifts
#   the clock a day: the weekly countdown on home drops by a day;
# - without --dev the same taps find no panel (the settings popup has no developer toggle);
# - a start without --dev on the folder whose store holds the shifted clock reads the real time, a start with --dev
#   the shifted one;
# - with --dev the panel's stored-value editor writes "DevNote" (text) and "DevCoins" (int) into the store, refuses
#   "4x2" as an int and reads back the stored "CheatDay"; its switch shows the frames-per-second label over home;
#   its "Super" button makes the super-cheat panel over home, whose level jump goes to level 20; its "Dev" buttons
#   turn three developer switches on, which the next start with --dev takes (and one without --dev does not).
# Usage: e2e_cheat_panel.sh SANDLOW_BINARY SOURCE_DIR WORK_DIR
set -eu
bin="$1"; src="$(cd "$2" && pwd)"; work="$3"
fail() { echo "cheat panel: FAILED: $1" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
# Days of the n-th weekly countdown the run printed: "6d 18h", or "6d 42m" in the last hour of a day.
days() { grep '^script: texts:' "$1" | sed -n "${2}p" | grep -o '"[0-9]*d [0-9]*[hm]"' | head -1 | sed 's/"\([0-9]*\)d.*/\1/'; }

dev="$work/dev"
python3 "$src/scripts/remote_events_only.py" "$src" "$dev" WeeklyCollectObject
"$bin" --headless --dev --seed 1 --data-dir "$dev" --script "$src/assets/Scripts/cheat_panel.txt" \
  --trace "$work/dev.jsonl" >"$work/dev.log" 2>&1 || { tail -20 "$work/dev.log" >&2; fail "the developer run failed"; }
grep -q "CheatToLevel: level 12" "$work/dev.log" || fail "the panel's level jump did not reach level 12"
grep -q '"Level 12"' "$work/dev.log" || fail "home does not show level 12 after the jump"
before=$(days "$work/dev.log" 1); after=$(days "$work/dev.log" 2)
[ -n "$before" ] && [ -n "$after" ] || fail "no weekly countdown on home (before '$before', after '$after')"
[ "$after" -eq $((before - 1)) ] || fail "the shifted clock moved the weekly countdown from ${before}d to ${after}d"
grep '^script: texts:' "$work/dev.log" | sed -n 2p | grep -q '"01:00:00"' || fail "the clock label does not read 01:00:00"
store=$(grep '^script: texts:' "$work/dev.log" | sed -n 3p)
echo "$store" | grep -q '"INT"' && echo "$store" | grep -q '"42"' || fail "the store editor does not show INT 42: $store"
grep -q 'PlayerPrefsEditor: "4x2" is no INT for DevCoins, nothing stored' "$work/dev.log" || fail "the store editor took 4x2"
grep '^script: texts:' "$work/dev.log" | sed -n 4p | grep -q '"Stored value".*"1"' || fail "the store editor did not read CheatDay back"
grep '^script: texts:' "$work/dev.log" | sed -n 5p | grep -q '"[0-9]* FPS"' || fail "no frames-per-second label on home"
grep -q '"event":"cheat_super_panel"' "$work/dev.jsonl" || fail "the super-cheat panel did not show"
grep -q "CheatToLevel: level 20" "$work/dev.log" || fail "the super-cheat panel's level jump did not reach level 20"
grep '^script: texts:' "$work/dev.log" | sed -n 6p | grep -q '"Level 20"' || fail "home does not show level 20"
python3 - "$dev" <<'PY' || fail "the store does not hold the edited values"
import glob, sqlite3, sys
rows = {}
for f in glob.glob(sys.argv[1] + "/**/*", recursive=True):
    try:
        rows.update(sqlite3.connect(f).execute("SELECT key, value FROM prefs").fetchall())
    except sqlite3.Error:
        pass
sys.exit(0 if rows.get("DevNote") == "hello" and str(rows.get("DevCoins")) == "42" else 1)
PY

plain="$work/plain"
python3 "$src/scripts/remote_events_only.py" "$src" "$plain" WeeklyCollectObject
if "$bin" --headless --seed 1 --data-dir "$plain" --script "$src/assets/Scripts/cheat_panel.txt" \
  --trace "$work/plain.jsonl" >"$work/plain.log" 2>&1; then
  fail "without --dev the panel's taps went through"
fi
grep -q "tap buttonCheat" "$work/plain.log" || { tail -5 "$work/plain.log" >&2; fail "without --dev the run stopped elsewhere"; }
! grep -q "CheatToLevel:" "$work/plain.log" || fail "without --dev the level jump ran"

# The stored shifted clock counts only in a developer run.
"$bin" --headless --seed 2 --data-dir "$dev" --script "$src/assets/Scripts/cheat_keys_home.txt" \
  --trace "$work/keys.jsonl" >"$work/keys.log" 2>&1 || { tail -20 "$work/keys.log" >&2; fail "the start on the stored keys failed"; }
[ "$(days "$work/keys.log" 1)" = "$before" ] || fail "without --dev the stored clock shift moved the countdown"
grep -q "DevSetting: switches on" "$work/keys.log" && fail "without --dev a stored developer switch counted"
"$bin" --headless --dev --seed 2 --data-dir "$dev" --script "$src/assets/Scripts/cheat_keys_home.txt" \
  --trace "$work/keys_dev.jsonl" >"$work/keys_dev.log" 2>&1 || { tail -20 "$work/keys_dev.log" >&2; fail "the developer start on the stored keys failed"; }
[ "$(days "$work/keys_dev.log" 1)" = "$after" ] || fail "with --dev the stored clock shift did not count"
grep -q "DevSetting: switches on: use_Faster_Loading, use_CloudQuest_AutoShow, use_Tournament_AutoShow$" "$work/keys_dev.log" ||
  fail "the next developer start did not take the panel's switches"
echo "cheat panel: ok (level 12, weekly ${before}d -> ${after}d with --dev; no panel and real time without)"
