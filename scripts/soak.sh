#!/usr/bin/env bash
# Kill-anywhere soak: plays a scripted session, SIGKILLs the game at a random moment, restarts it on the same data
# folder and checks the store, N times (default 100).
#   scripts/soak.sh PATH/TO/sandlow [N]        (./sandlow.sh soak [N] builds the game and calls this)
# After each kill and restart:
# - the preference store passes SQLite's integrity check and nothing was moved aside as corrupt;
# - the sentinel keys written before the first run hold their values, and so does the sentinel save-game entry;
# - the player's level and coins never go back (the session spends nothing) and lives stay within 0..5;
# - when the game has the killed-level recovery (a caller of the possible-lost-life flag), a kill while a level
#   was in play costs exactly one life at the restart and clears the flag;
# - no temporary file of an atomic write is left.
# SANDLOW_SOAK_DATA keeps the data folder at that path (default: a fresh temporary folder, removed when all passed).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${1:?usage: soak.sh PATH/TO/sandlow [N]}"
kills="${2:-100}"
[[ "$kills" =~ ^[0-9]+$ ]] || { echo "usage: soak [N]" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "soak: sqlite3 is missing (scripts/packages.txt)" >&2; exit 1; }

data="${SANDLOW_SOAK_DATA:-$(mktemp -d /tmp/sandlow-soak.XXXXXX)}"
mkdir -p "$data/SaveGame"
work="$(mktemp -d /tmp/sandlow-soak-work.XXXXXX)"
store="$data/prefs.sqlite"

fail() {
  echo "soak: FAILED after kill $1: $2" >&2
  echo "soak: data folder kept at $data; last run's output:" >&2
  tail -n 30 "$work/run.log" >&2 || true
  exit 1
}

q() { sqlite3 -batch -noheader "$store" "$1"; }
int_key() { local v; v="$(q "SELECT value FROM prefs WHERE key='$1' AND kind=0")"; echo "${v:-$2}"; }

# The game's recovery of a killed level, when it exists, reads the possible-lost-life flag at start.
recovery=0
if grep -rlq --include=*.cpp "IsPossibleLoseHeart()" "$root/game" "$root/apps" 2>/dev/null &&
  grep -rl --include=*.cpp "IsPossibleLoseHeart()" "$root/game" "$root/apps" | grep -vq "game_data"; then
  recovery=1
fi

# The session: a level played with the joystick, or by the game's own autoplay when the script has it.
session="$work/session.txt"
if grep -q '"autoplay"' "$root/apps/sandlow/script.cpp" 2>/dev/null; then
  {
    echo "frames 10"
    echo "autoplay"
    # Going to the background saves everything: kills then also land in the middle of the store's writes.
    if grep -q '"background"' "$root/apps/sandlow/script.cpp"; then
      for _ in 1 2 3 4 5; do echo "background 0.05"; echo "wait 2"; done
    fi
    echo "wait 3000"
    echo "quit"
  } >"$session"
  mode=autoplay
else
  {
    echo "frames 10"
    for _ in 1 2 3 4 5 6 7 8; do
      echo "joystick -0.3 1 1.2"
      echo "joystick 0.4 -1 1"
      echo "joystick 1 0.2 0.8"
      echo "wait 1"
    done
    echo "wait 3000"
    echo "quit"
  } >"$session"
  mode=joystick
fi

# Sentinels: written before the first run in the store's own schema, never touched by the game.
sqlite3 -batch "$store" >/dev/null <<'SQL'
PRAGMA journal_mode=WAL;
CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);
INSERT OR REPLACE INTO prefs VALUES('soak_sentinel_int', 0, 424242);
INSERT OR REPLACE INTO prefs VALUES('soak_sentinel_text', 2, 'kept across every kill');
INSERT OR REPLACE INTO prefs VALUES('soak_sentinel_float', 1, 2.5);
SQL
sentinels="$(q "SELECT key || '=' || value FROM prefs WHERE key LIKE 'soak_sentinel_%' ORDER BY key")"
entry="$data/SaveGame/BasicUserData.json"
[ -f "$entry" ] || printf '%s' '{"userID":"soak","userName":"Soak Sentinel","facebookID":"","soundOn":false,"musicOn":true}' >"$entry"

echo "soak: $kills kills, $mode session, killed-level recovery $([ $recovery = 1 ] && echo checked || echo 'not in the game yet: life check off'), data in $data"
level="$(int_key level 0)"
coin="$(int_key coin 0)"
for ((i = 1; i <= kills; i++)); do
  # Play, and kill at a random moment between 0.05 s and 3 s in (the session runs far longer).
  delay="$(awk -v r="$RANDOM" 'BEGIN { printf "%.2f", 0.05 + (r % 296) / 100.0 }')"
  "$bin" --headless --seed "$i" --data-dir "$data" --level $((level + 1)) --script "$session" >"$work/run.log" 2>&1 &
  pid=$!
  sleep "$delay"
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  else
    wait "$pid" || fail "$i" "the session ended with an error before it was killed"
  fi
  inPlay="$(int_key possibleLoseHeart 0)"
  heartBefore="$(int_key heart 5)"

  # Restart on the same folder and let it settle: through the start-up scenes when they recover a killed level,
  # else straight into the level.
  if [ "$recovery" = 1 ]; then restart=(--frames 600); else restart=(--level $((level + 1)) --frames 30); fi
  "$bin" --headless --data-dir "$data" "${restart[@]}" >"$work/run.log" 2>&1 || fail "$i" "the restart failed"

  [ "$(q 'PRAGMA integrity_check')" = ok ] || fail "$i" "the store's integrity check failed"
  [ "$(q "SELECT key || '=' || value FROM prefs WHERE key LIKE 'soak_sentinel_%' ORDER BY key")" = "$sentinels" ] ||
    fail "$i" "a sentinel key changed or was lost"
  grep -q '"userName":"Soak Sentinel"' "$entry" || fail "$i" "the sentinel save-game entry was lost"
  corrupt="$(find "$data" -name '*.corrupt*' | head -n 1)"
  [ -z "$corrupt" ] || fail "$i" "a store was moved aside as corrupt: $corrupt"
  stale="$(find "$data" -type f -regextype posix-extended -regex '.*\.tmp[0-9]+_[0-9]+' | head -n 1)"
  [ -z "$stale" ] || fail "$i" "a temporary file was left: $stale"
  newLevel="$(int_key level 0)"
  newCoin="$(int_key coin 0)"
  heart="$(int_key heart 5)"
  [ "$newLevel" -ge "$level" ] || fail "$i" "the level went back from $level to $newLevel"
  [ "$newCoin" -ge "$coin" ] || fail "$i" "the coins went back from $coin to $newCoin"
  [ "$heart" -ge 0 ] && [ "$heart" -le 5 ] || fail "$i" "lives out of range: $heart"
  if [ "$recovery" = 1 ] && [ "$inPlay" = 1 ] && [ "$heartBefore" -gt 0 ]; then
    [ "$heart" -eq $((heartBefore - 1)) ] || fail "$i" "a killed level took $((heartBefore - heart)) lives, not one"
    [ "$(int_key possibleLoseHeart 0)" = 0 ] || fail "$i" "the possible-lost-life flag stayed set"
  fi
  level="$newLevel"
  coin="$newCoin"
  echo "soak: kill $i after ${delay}s ok (level $level, coins $coin, lives $heart, in play $inPlay)"
done
echo "soak: $kills passed, 0 failed"
rm -rf "$work"
[ -n "${SANDLOW_SOAK_DATA:-}" ] || rm -rf "$data"
