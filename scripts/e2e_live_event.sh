#!/bin/sh
# The sample live event end to end, from the real start path: a data folder whose remote_config.json lists the
# event and whose services.json points the network clock at a loopback time source (a local HTTP server: its
# answers carry a "date" header).
# - assets/Scripts/live_event_sample.txt: node, popup, claim of three lines through the claim-all screen and the
#   flying rewards (the trace shows the coins once, with their sum), tooltip; a store change, then suspended and
#   killed with SIGKILL; the next start (live_event_after_kill.txt) still has the claim.
# - live_event_no_claim_screen.txt with the claim-all layout removed: the claim still grants.
# Usage: e2e_live_event.sh SANDLOW_BINARY SOURCE_DIR WORK_DIR
set -eu
bin="$1"; src="$(cd "$2" && pwd)"; work="$3"
fail() { echo "live event: FAILED: $1" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work/www"
port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/www" >"$work/time_server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 1 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done

prepare() {
  rm -rf "$1"
  mkdir -p "$1"
  cat >"$1/remote_config.json" <<'JSON'
{"GameEvent": "{\"events\":[{\"key\":\"SampleEvent\",\"type\":\"sampleevent\"}]}",
 "SampleEvent": "{\"enable\":true,\"startDate\":\"2024-01-01\",\"loop\":{\"type\":\"day\",\"value\":7,\"delay\":0},\"title\":\"Sample Event\",\"rewards\":[{\"name\":\"Coin\",\"quantity\":100},{\"name\":\"Freeze\",\"quantity\":2},{\"name\":\"Coin\",\"quantity\":50}]}"}
JSON
  echo "{\"timeServer\": {\"serverUrls\": [\"http://127.0.0.1:$port/\", \"http://127.0.0.1:$port/\", \"http://127.0.0.1:$port/\"]}}" >"$1/services.json"
  # A returning player (level 2), so the start lands on the home view.
  sqlite3 -batch "$1/prefs.sqlite" >/dev/null <<'SQL'
PRAGMA journal_mode=WAL;
CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);
INSERT OR REPLACE INTO prefs VALUES('level', 0, 1);
SQL
}
command -v sqlite3 >/dev/null || fail "sqlite3 is missing (scripts/packages.txt)"

data="$work/data"
prepare "$data"
"$bin" --headless --seed 1 --data-dir "$data" --script "$src/assets/Scripts/live_event_sample.txt" \
  --trace "$work/run1.jsonl" >"$work/run1.log" 2>&1 &
pid=$!
for _ in $(seq 1 900); do
  grep -q "suspended in the background" "$work/run1.log" && break
  kill -0 "$pid" 2>/dev/null || { cat "$work/run1.log" >&2; fail "the first run ended before it was killed"; }
  sleep 0.1
done
grep -q "suspended in the background" "$work/run1.log" || { kill -KILL "$pid"; fail "the run never went to the background"; }
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true

trace="$work/run1.jsonl"
grep -q '"event":"popup_opened","popup":"GameEventSystem"' "$trace" || fail "the node did not open the event's popup"
grep -q '"event":"live_event_tooltip","rows":3' "$trace" || fail "the tooltip did not list the three lines"
grep -q '"event":"live_event_claim_all".*"name":"Coin","quantity":150' "$trace" || fail "the claim-all screen did not merge the coins"
grep -q '"event":"live_event_rewards_flying"' "$trace" || fail "no flying rewards"
[ "$(grep -c '"event":"reward_granted"' "$trace")" = 1 ] || fail "the claim was not granted exactly once"
grep -q '"event":"reward_granted","coin":150,"freeze":2' "$trace" || fail "the grant is not 150 coins and 2 freezes"
store="$data/GameEventSystem/sampleevent.json"
grep -q '"ClaimCount":1' "$store" || fail "the store lacks the claim"
grep -q '"Opens":2' "$store" || fail "the store change right before the suspend was lost to the kill"

"$bin" --headless --seed 2 --data-dir "$data" --script "$src/assets/Scripts/live_event_after_kill.txt" \
  --trace "$work/run2.jsonl" >"$work/run2.log" 2>&1 || { cat "$work/run2.log" >&2; fail "the start after the kill failed"; }

# The claim without the claim-all screen: the lines go to the game as they are, and of two lines of one name the
# last one counts (Coin 100 then Coin 50 grant 50; the claim-all screen above merges them first).
assets="$work/assets"
cp -rs "$src/assets" "$assets"
rm "$assets/Layouts/GameEventClaimAllReward.json"
data3="$work/data_no_claim_screen"
prepare "$data3"
SANDLOW_ASSETS="$assets" "$bin" --headless --seed 3 --data-dir "$data3" \
  --script "$src/assets/Scripts/live_event_no_claim_screen.txt" --trace "$work/run3.jsonl" >"$work/run3.log" 2>&1 ||
  { cat "$work/run3.log" >&2; fail "the run without the claim-all screen failed"; }
grep -q '"event":"reward_granted","coin":50,"freeze":2' "$work/run3.jsonl" || fail "without the claim-all screen nothing was granted"
echo "live event: ok (node, popup, claim-all, flying rewards, tooltip, store kept over a kill, claim without the screen)"
