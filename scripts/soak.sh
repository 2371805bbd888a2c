#!/usr/bin/env bash
# Kill-anywhere soak: plays a scripted session, SIGKILLs the game at a random moment, restarts it on the same data
# folder and checks the store, N times (default 100).
#   scripts/soak.sh PATH/TO/sandlow [N] [E]    (./sandlow.sh soak [N] [E] builds the game and calls this)
# After each kill and restart:
# - the preference store passes SQLite's integrity check and nothing was moved aside as corrupt;
# - the sentinel keys written before the first run hold their values, and so does the sentinel save-game entry;
# - the player's level and coins never go back (the session spends nothing) and lives stay within 0..5;
# - when the game has the killed-level recovery (a caller of the possible-lost-life flag), a kill while a level
#   was in play costs exactly one life at the restart and clears the flag;
# - no temporary file of an atomic write is left.
# Then E kills (default 3) at each of two moments, the instant the trace shows them, the store checked against the
# trace: right after "level_won" (the won level is in the store, and still after a restart) and right after a coin
# spend ("booster_bought" on the home view: the coins are gone and the boosters there, together); then E claims of
# the home chest, E of a pass cell and E of the chain offer's free slot, each killed at a random instant between
# the tap and the end of its screen, the store checked against the trace and the reward ledger.
# SANDLOW_SOAK_DATA keeps the data folder at that path (default: a fresh temporary folder, removed when all passed).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${1:?usage: soak.sh PATH/TO/sandlow [N]}"
kills="${2:-100}"
eventKills="${3:-3}"
[[ "$kills" =~ ^[0-9]+$ && "$eventKills" =~ ^[0-9]+$ ]] || { echo "usage: soak [N] [E]" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "soak: sqlite3 is missing (scripts/packages.txt)" >&2; exit 1; }

data="${SANDLOW_SOAK_DATA:-$(mktemp -d /tmp/sandlow-soak.XXXXXX)}"
mkdir -p "$data/SaveGame"
# No live-event seasons: their own popups (the chain offer's, the weekly challenge's...) would stand in the way of the
# scripted steps; what is checked here is the player's store across kills.
python3 "$root/scripts/remote_events_only.py" "$root" "$data"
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

# kill_at EVENT ARGS...: runs the game with ARGS and SIGKILLs it the moment its trace shows EVENT (read through a
# pipe, line by line); the lines up to it in $work/event.jsonl. Fails when the run ended without the event.
kill_at() {
  local event="$1" fifo="$work/trace.fifo" pid seen=1 line
  shift
  rm -f "$fifo" && mkfifo "$fifo"
  "$bin" "$@" --trace "$fifo" >"$work/run.log" 2>&1 &
  pid=$!
  : >"$work/event.jsonl"
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$work/event.jsonl"
    case "$line" in *"\"event\":\"$event\""*)
      kill -KILL "$pid" 2>/dev/null || true
      seen=0
      break
      ;;
    esac
  done <"$fifo"
  wait "$pid" 2>/dev/null || true
  rm -f "$fifo"
  return $seen
}
field() { sed -n "s/.*\"event\":\"$1\".*\"$2\":\([0-9-]*\).*/\1/p" "$work/event.jsonl" | tail -n 1; }
set_int() { sqlite3 -batch "$store" "INSERT OR REPLACE INTO prefs VALUES('$1', 0, $2);" >/dev/null; }

winSession="$work/win.txt"
# The level bot does not answer a booster tutorial, which holds the level until its tap: mark them seen.
for booster in Growth Magnet Compass Freeze ExtraTime Energy Shield; do set_int "${booster}_tutorial" 1; done
printf 'frames 10\nautoplay 200\nwait 5\nquit\n' >"$winSession"
for ((i = 1; i <= eventKills; i++)); do
  level="$(int_key level 0)"
  won=""
  for attempt in 1 2 3; do  # the level bot may lose a level: it is played again
    if kill_at level_won --headless --seed $((1000 + i * 10 + attempt)) --data-dir "$data" --level $((level + 1)) \
      --script "$winSession"; then
      won="$(field level_won level)"
      break
    fi
  done
  [ -n "$won" ] || fail "win $i" "the level bot did not win level $((level + 1)) in three tries"
  [ "$(q 'PRAGMA integrity_check')" = ok ] || fail "win $i" "the store's integrity check failed"
  stored="$(int_key level 0)"
  [ "$stored" -ge "$won" ] || fail "win $i" "killed at the win of level $won, the store holds level $stored"
  "$bin" --headless --data-dir "$data" --level $((stored + 1)) --frames 30 >"$work/run.log" 2>&1 ||
    fail "win $i" "the restart failed"
  [ "$(int_key level 0)" -ge "$won" ] || fail "win $i" "the restart undid the win of level $won"
  echo "soak: killed right after winning level $won ok (level $stored in the store)"
done

buySession="$work/buy.txt"
printf 'wait-popup Loading 10\nwait-view Home 30\nwait 8\nkey B\nwait-popup BuyBooster 5\nwait 1\ntap purchaseWCoinBtn\nwait 5\nquit\n' \
  >"$buySession"
for ((i = 1; i <= eventKills; i++)); do
  [ "$(int_key level 0)" -ge 1 ] || set_int level 1  # lands on the home view
  [ "$(int_key coin 0)" -ge 1000 ] || set_int coin 5000
  coinBefore="$(int_key coin 0)"
  magnetBefore="$(int_key magnet 3)"
  kill_at booster_bought --headless --dev-powerups --seed $((2000 + i)) --data-dir "$data" --script "$buySession" ||
    fail "spend $i" "the booster was not bought (no booster_bought in the trace)"
  paid="$(field booster_bought coins)"
  amount="$(field booster_bought amount)"
  [ "$(q 'PRAGMA integrity_check')" = ok ] || fail "spend $i" "the store's integrity check failed"
  coinAfter="$(int_key coin 0)"
  magnetAfter="$(int_key magnet 3)"
  [ "$coinAfter" -eq $((coinBefore - paid)) ] ||
    fail "spend $i" "killed after paying $paid coins of $coinBefore, the store holds $coinAfter"
  [ "$magnetAfter" -eq $((magnetBefore + amount)) ] ||
    fail "spend $i" "killed after buying $amount boosters over $magnetBefore, the store holds $magnetAfter"
  echo "soak: killed right after a coin spend ok (coins $coinBefore -> $coinAfter, boosters $magnetBefore -> $magnetAfter)"
done
echo "soak: $eventKills kills after a win and $eventKills after a coin spend passed"

# Claims: a reward and the record of what it pays for are one commit. The home's level chest is claimed by the
# script and the game killed at a random instant between the tap and the end of its screen (0 to 1.5 s after
# "chest_claimed"); the store is checked then and after a restart: the coins once, the chest no longer ready, its
# unlimited lives (when it gave them) there, and no ledger entry lost.
# kill_after EVENT SECONDS ARGS...: like kill_at, but the kill comes SECONDS after EVENT (the trace drained meanwhile).
kill_after() {
  local event="$1" delay="$2" fifo="$work/trace.fifo" pid seen=1 line drain
  shift 2
  rm -f "$fifo" && mkfifo "$fifo"
  # Held open for reading and writing: the game's writes never meet a closed pipe while the kill waits.
  exec 3<>"$fifo"
  "$bin" "$@" --trace "$fifo" >"$work/run.log" 2>&1 &
  pid=$!
  : >"$work/event.jsonl"
  # Until the event, or a minute without a line; a game that has ended may have left lines in the pipe (headless,
  # it runs faster than this loop reads), so the loop stops only once those are read.
  local idle=0
  while [ "$idle" -lt 60 ]; do
    if IFS= read -r -t 1 line <&3; then
      idle=0
      printf '%s\n' "$line" >>"$work/event.jsonl"
      case "$line" in *"\"event\":\"$event\""*)
        seen=0
        break
        ;;
      esac
    else
      kill -0 "$pid" 2>/dev/null || break
      idle=$((idle + 1))
    fi
  done
  cat <&3 >/dev/null &
  drain=$!
  [ "$seen" = 0 ] && sleep "$delay"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  kill "$drain" 2>/dev/null || true
  wait "$drain" 2>/dev/null || true
  exec 3<&-
  rm -f "$fifo"
  return $seen
}
ledger() { q "SELECT key || '=' || value FROM prefs WHERE key LIKE 'ledger/%' OR key LIKE 'IAPGranted_%' ORDER BY key"; }
claimSession="$work/claim.txt"
printf 'wait-view Home 30\nwait-popup OpenChest 20\nwait 3\ntap buttonClaim\nwait 5\nquit\n' >"$claimSession"
for ((i = 1; i <= eventKills; i++)); do
  set_int level 11  # display level 12: the home queue opens the ready level chest
  set_int ChestAvailable 1
  set_int LevelChestReward 1
  coinBefore="$(int_key coin 0)"
  ledgerBefore="$(ledger)"
  delay="$(awk -v r="$RANDOM" 'BEGIN { printf "%.2f", (r % 151) / 100.0 }')"
  kill_after chest_claimed "$delay" --headless --seed $((3000 + i)) --data-dir "$data" --script "$claimSession" ||
    fail "claim $i" "the chest was not claimed (no chest_claimed in the trace)"
  paid="$(field chest_claimed coins)"
  heartMinutes="$(field chest_claimed heartMinutes)"
  [ "$(q 'PRAGMA integrity_check')" = ok ] || fail "claim $i" "the store's integrity check failed"
  check_claim() {
    [ "$(int_key coin 0)" -eq $((coinBefore + paid)) ] ||
      fail "claim $i" "$1: the chest paid $paid over $coinBefore coins, the store holds $(int_key coin 0)"
    [ "$(int_key ChestAvailable 0)" = 0 ] || fail "claim $i" "$1: the chest was paid but is still ready"
    # Its unlimited lives are in the same commit: their running length is stored with them.
    if [ "${heartMinutes:-0}" -gt 0 ]; then
      [ "$(q "SELECT value FROM prefs WHERE key='UnlimitHeartLength'")" -gt 0 ] 2>/dev/null ||
        fail "claim $i" "$1: the chest's $heartMinutes minutes of unlimited lives are not in the store"
    fi
    [ -z "$(LC_ALL=C comm -23 <(printf '%s\n' "$ledgerBefore" | LC_ALL=C sort) <(ledger | LC_ALL=C sort))" ] || fail "claim $i" "$1: a ledger entry was lost"
  }
  check_claim "killed ${delay}s after the claim"
  "$bin" --headless --data-dir "$data" --frames 120 >"$work/run.log" 2>&1 || fail "claim $i" "the restart failed"
  check_claim "after the restart"
  echo "soak: killed ${delay}s after a chest claim ok (coins $coinBefore -> $(int_key coin 0))"
done
echo "soak: $eventKills kills after a chest claim passed"

# The pass: a data folder with the shipped season and check point 1 reached (the pass's screens e2e's start), then E
# claims of check point 1's free cell from copies of it, each killed at a random instant between the tap and the end
# of its flying rewards. After the restart the cell's ledger entry is there, the coins it names were paid once, and
# a second tap on the cell (its record caught up: "Claimed") pays nothing.
bin="$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")"  # the runs below start in $work (their screenshots land there)
passBase="$work/pass-base"
mkdir -p "$passBase"
(cd "$work" && "$bin" --headless --seed 1 --data-dir "$passBase" --script "$root/assets/Scripts/startup_first_run.txt" \
  >"$work/run.log" 2>&1 && "$bin" --headless --seed 1 --data-dir "$passBase" \
  --script "$root/assets/Scripts/mission_pass_reach.txt" >"$work/run.log" 2>&1) || fail "pass" "the pass's season was not reached"
passClaim="$work/pass-claim.txt"
printf 'wait-popup Loading 10\nwait-popup none 20\nwait 2\ntap MissionPass\nwait-popup GameEventSystem 10\nwait 2.5\ntap Rows/Row1/buttonFree\nwait 5\nquit\n' \
  >"$passClaim"
for ((i = 1; i <= eventKills; i++)); do
  passData="$work/pass-$i"
  rm -rf "$passData" && cp -r "$passBase" "$passData"
  store="$passData/prefs.sqlite"
  coinBefore="$(int_key coin 0)"
  delay="$(awk -v r="$RANDOM" 'BEGIN { printf "%.2f", (r % 151) / 100.0 }')"
  (cd "$work" && kill_after mission_pass_claim "$delay" --headless --seed 1 --data-dir "$passData" --script "$passClaim") ||
    fail "pass claim $i" "the cell was not claimed (no mission_pass_claim in the trace)"
  key="$(q "SELECT key FROM prefs WHERE key LIKE 'ledger/pass/%/free.1'")"
  [ -n "$key" ] || fail "pass claim $i" "killed ${delay}s after the claim: the cell's ledger entry is missing"
  paid="$(q "SELECT value FROM prefs WHERE key='$key'" | sed -n 's/.*"Coin":\([0-9]*\).*/\1/p')"
  [ "$(int_key coin 0)" -eq $((coinBefore + ${paid:-0})) ] ||
    fail "pass claim $i" "killed ${delay}s after the claim: $paid coins over $coinBefore expected, $(int_key coin 0) stored"
  (cd "$work" && "$bin" --headless --seed 1 --data-dir "$passData" --script "$passClaim" >"$work/run.log" 2>&1) ||
    fail "pass claim $i" "the restart failed"
  [ "$(int_key coin 0)" -eq $((coinBefore + ${paid:-0})) ] || fail "pass claim $i" "the cell paid again after the restart"
  echo "soak: killed ${delay}s after a pass claim ok (coins $coinBefore -> $(int_key coin 0), $key)"
done
echo "soak: $eventKills kills after a pass claim passed"

# The chain offer: a data folder at the offer's level, then E free claims of its first slot from copies of it, each
# killed at a random instant between the tap and the end of the slide. The claim's ledger entry, the claimed count
# and the chain's saved first position move together: after the restart one entry, a count of one, and the position
# past the claimed slot.
chainBase="$work/chain-base"
mkdir -p "$chainBase"
(cd "$work" && "$bin" --headless --seed 1 --data-dir "$chainBase" --script "$root/assets/Scripts/startup_first_run.txt" \
  >"$work/run.log" 2>&1 && "$bin" --headless --seed 1 --data-dir "$chainBase" \
  --script "$root/assets/Scripts/ferrow_to_level.txt" >"$work/run.log" 2>&1) || fail "chain" "the offer's level was not reached"
chainClaim="$work/chain-claim.txt"
printf 'wait-popup Loading 10\nwait-popup UnlockBooster 20\nwait 1\ntap-text Collect\nwait-popup GameEventSystem 20\nwait 1\ntap buttonInfoClose\nwait 1\ntap buttonClose\nwait-popup PopupUnlockLeaderboard 10\nwait 1\ntap buttonClose\nwait-popup Ferrow 10\nwait 1\ntap Place0/buttonClaim\nwait 4\nquit\n' \
  >"$chainClaim"
for ((i = 1; i <= eventKills; i++)); do
  chainData="$work/chain-$i"
  rm -rf "$chainData" && cp -r "$chainBase" "$chainData"
  store="$chainData/prefs.sqlite"
  firstBefore="$(q "SELECT value FROM prefs WHERE key='Fw_firstPackStatusInfo'")"
  delay="$(awk -v r="$RANDOM" 'BEGIN { printf "%.2f", (r % 151) / 100.0 }')"
  (cd "$work" && kill_after ferrow_claim "$delay" --headless --seed 1 --data-dir "$chainData" --script "$chainClaim") ||
    fail "chain claim $i" "the free slot was not claimed (no ferrow_claim in the trace)"
  (cd "$work" && "$bin" --headless --data-dir "$chainData" --frames 120 >"$work/run.log" 2>&1) ||
    fail "chain claim $i" "the restart failed"
  entries="$(q "SELECT count(*) FROM prefs WHERE key LIKE 'ledger/ferrow/%'")"
  [ "$entries" = 1 ] || fail "chain claim $i" "killed ${delay}s after the claim: $entries ledger entries, not one"
  [ "$(int_key Fw_claimedCheckPoint 0)" = 1 ] ||
    fail "chain claim $i" "killed ${delay}s after the claim: the claimed count is $(int_key Fw_claimedCheckPoint 0)"
  firstAfter="$(q "SELECT value FROM prefs WHERE key='Fw_firstPackStatusInfo'")"
  [ -n "$firstAfter" ] && [ "$firstAfter" != "$firstBefore" ] ||
    fail "chain claim $i" "killed ${delay}s after the claim: the claimed slot still stands first ($firstAfter)"
  echo "soak: killed ${delay}s after a chain offer claim ok (first slot now $firstAfter)"
done
store="$data/prefs.sqlite"
echo "soak: $eventKills kills after a chain offer claim passed"
rm -rf "$work"
[ -n "${SANDLOW_SOAK_DATA:-}" ] || rm -rf "$data"
