#!/usr/bin/env bash
# End to end: a run killed with SIGKILL in the middle of a level costs one life at the next start, and the streaks
# are updated (win streak reset; the lose streak counts the life taken and the quit level, two steps), checked from
# the store.
#   scripts/e2e_killed_level.sh PATH/TO/sandlow [DATA_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${1:?usage: e2e_killed_level.sh PATH/TO/sandlow [DATA_DIR]}"
data="${2:-$(mktemp -d /tmp/sandlow-killed.XXXXXX)}"
rm -rf "$data"
mkdir -p "$data"
store="$data/prefs.sqlite"
command -v sqlite3 >/dev/null || { echo "killed level: sqlite3 is missing (scripts/packages.txt)" >&2; exit 1; }
int_key() { local v; v="$(sqlite3 -batch -noheader "$store" "SELECT value FROM prefs WHERE key='$1' AND kind=0" 2>/dev/null || true)"; echo "${v:-$2}"; }
fail() { echo "killed level: FAILED: $1" >&2; echo "killed level: 0 passed, 1 failed"; exit 1; }

# A win streak to lose: the kill must reset it.
sqlite3 -batch "$store" >/dev/null <<'SQL'
PRAGMA journal_mode=WAL;
CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);
INSERT OR REPLACE INTO prefs VALUES('winStreak', 0, 3);
SQL

"$bin" --headless --seed 1 --data-dir "$data" --script "$root/assets/Scripts/startup_kill_in_level.txt" >"$data/run1.log" 2>&1 &
pid=$!
for _ in $(seq 1 600); do
  grep -q "suspended in the background" "$data/run1.log" && break
  kill -0 "$pid" 2>/dev/null || { cat "$data/run1.log" >&2; fail "the first run ended before it was killed"; }
  sleep 0.1
done
grep -q "suspended in the background" "$data/run1.log" || { kill -KILL "$pid"; fail "the level never went to the background"; }
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true

[ "$(int_key quitFromTaskManager 0)" = 1 ] || fail "the quit flag was not stored before the kill"
[ "$(int_key possibleLoseHeart 0)" = 1 ] || fail "the possible-lost-life flag was not stored before the kill"
# The trip to the background scheduled the four welcome-back reminders (the stand-in's list in the data folder).
[ "$(grep -o '"channelId": *"welcomeBack_channel"' "$data/notifications.json" | wc -l)" = 4 ] ||
  fail "the background did not schedule the four welcome-back reminders"
hearts="$(int_key heart 5)"
lose="$(int_key loseStreak 0)"

"$bin" --headless --seed 2 --data-dir "$data" --script "$root/assets/Scripts/startup_after_kill.txt" >"$data/run2.log" 2>&1 ||
  { cat "$data/run2.log" >&2; fail "the start after the kill failed"; }

[ "$(int_key heart 5)" = $((hearts - 1)) ] || fail "lives went from $hearts to $(int_key heart 5), not one fewer"
[ "$(int_key loseStreak 0)" = $((lose + 2)) ] || fail "the lose streak went from $lose to $(int_key loseStreak 0)"
[ "$(int_key winStreak 0)" = 0 ] || fail "the win streak was not reset"
grep -q '"channelId"' "$data/notifications.json" && fail "the new run did not cancel the last run's reminders"
[ "$(int_key quitFromTaskManager 0)" = 0 ] || fail "the quit flag stayed set"
[ "$(int_key possibleLoseHeart 0)" = 0 ] || fail "the possible-lost-life flag stayed set"
echo "killed level: lives $hearts -> $((hearts - 1)), lose streak $lose -> $((lose + 2)), win streak reset"
echo "killed level: 1 passed, 0 failed"
[ -n "${2:-}" ] || rm -rf "$data"
