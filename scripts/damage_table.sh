#!/usr/bin/env bash
# The damage table: every file a full play leaves in the data folder, damaged each way, one start of the game per row.
#   scripts/damage_table.sh PATH/TO/sandlow WORK_FOLDER [FILTER]   (FILTER: only rows whose "file/damage" matches)
# The seed is a full play: the first level won, a team made and a chat message posted (assets/Scripts/team_chat.txt),
# a start with the shipped live events, a paid purchase left unfinished.
# Damages: empty (cut to 0), half (cut in half), random (4 KiB of random bytes), folder, huge (200 MB, sparse: the
# file's own start, then zeros), devzero (a symlink to /dev/zero), types (JSON members of the wrong types; a file that
# is not JSON gets a JSON text of the wrong shape), version (a foreign version field: "version": 999 in a JSON object,
# the format version in the chat history's header, SQLite's user version, a line with it after a text), fifo,
# noperm (mode 000; as root every file stays readable, so those rows are skipped), deep (100,000 "[" with no end).
# Extra rows: torn (the last bytes of a write missing) and scrambled (the first 4 KiB replaced).
# Each row checks: the start ends well within its time (a pipe or a huge file never holds it), nothing crashed, a
# warning or error names the file (unless the damage is harmless for it), a kept file is set aside as
# "<file>.corrupt" rather than written over, no file is left past its limit, and nothing the player owns is lost:
# the paid transaction granted once where it is still legible, the level and coins where the store still holds them,
# the guest account opened again where its secret is still legible (and no new guest made where it is not), the back
# end's keys kept where they are legible.
set -euo pipefail
bin="${1:?usage: damage_table.sh PATH/TO/sandlow WORK_FOLDER [FILTER]}"
work="${2:?usage: damage_table.sh PATH/TO/sandlow WORK_FOLDER [FILTER]}"
filter="${3:-}"
[[ "$bin" == /* ]] || bin="$PWD/$bin"
src="$(cd "$(dirname "$0")/.." && pwd)"
frames=360

# (tracking.json is read by the tracking prompt, which this platform never shows: its reader has unit tests.)
# EVENT and CHAT stand for the seed's own per-event store and chat history (their names hold ids).
files=(services.json remote_config.json consent.json store_purchases.json notifications.json device_id
  analytics_instance_id attribution_install_id prefs.sqlite prefs.sqlite-wal analytics.jsonl sandlow.log
  credentials/Plexa_GuestSecret backend/secret_key backend/store_key backend/backend.db backend/backend.db-wal
  EVENT CHAT)
damages=(empty half random folder huge devzero types version fifo noperm deep)
extras=(store_purchases.json/torn prefs.sqlite/scrambled)

# The size past which each file is refused (bytes); 0: no limit of its own.
limit_of() {
  case "$1" in
    services.json | remote_config.json | notifications.json) echo $((1024 * 1024)) ;;
    consent.json | tracking.json) echo $((64 * 1024)) ;;
    store_purchases.json) echo $((4 * 1024 * 1024)) ;;
    device_id | analytics_instance_id | attribution_install_id) echo 4096 ;;
    analytics.jsonl | sandlow.log) echo $((8 * 1024 * 1024)) ;;
    credentials/* | backend/secret_key | backend/store_key) echo $((64 * 1024)) ;;
    *) echo 0 ;;
  esac
}

# Files the game keeps for the player: damaged, they are set aside, never written over.
kept() {
  case "$1" in
    consent.json | tracking.json | store_purchases.json | notifications.json | device_id | analytics_instance_id | \
      attribution_install_id | prefs.sqlite | credentials/* | backend/secret_key | backend/store_key | \
      backend/backend.db | GameEventSystem/*) return 0 ;;
  esac
  return 1
}

json_file() { case "$1" in *.json) return 0 ;; esac; return 1; }

# Damage that leaves nothing to tell for this file (it is valid as it stands, or only ever appended to).
harmless() {
  local file="$1" kind="$2"
  # A version member in a JSON format that has none is a member no reader knows; the purchase record has one.
  if [ "$kind" = version ] && json_file "$file" && [ "$file" != store_purchases.json ]; then return 0; fi
  case "$file/$kind" in
    # Remote values are texts to the game whatever their JSON type (the shipped ones hold an object).
    remote_config.json/types) return 0 ;;
    # A live event's store reads every value through its text form: a number as text, or a text as number, is read.
    GameEventSystem/*/types) return 0 ;;
    sandlow.log/half | sandlow.log/random | sandlow.log/empty | sandlow.log/deep | sandlow.log/types) return 0 ;;
    sandlow.log/version | analytics.jsonl/version | analytics.jsonl/empty) return 0 ;;
    # An empty SQLite file is an empty database (told with a warning, checked below); SQLite's user version is
    # unused by both stores; the page count in the header wins over zeros past it.
    prefs.sqlite/version | backend/backend.db/version | prefs.sqlite/huge | backend/backend.db/huge) return 0 ;;
    # SQLite checks every frame of its log and drops what does not check out (a torn log is the normal end of a
    # killed run); only a folder, a pipe or a device there is a damage to tell.
    *-wal/folder | *-wal/fifo | *-wal/noperm | *-wal/devzero) return 1 ;;
    *-wal/*) return 0 ;;
    # A cut id still reads as an id (a shorter one): it stays in use, as the support and attribution records have it.
    device_id/half | analytics_instance_id/half | attribution_install_id/half) return 0 ;;
    analytics.jsonl/huge | sandlow.log/huge) return 0 ;; # rotated, checked below
  esac
  return 1
}

# A start that takes longer than this hangs (ms); the sanitizer build is several times slower, so its run says so.
slow_start="${DAMAGE_TABLE_SLOW_START_MS:-20000}"
start_limit=$((slow_start * 3 / 2))
start() { # start DIR NAME: one start of the game on DIR, its output in DIR/../NAME.out and trace NAME.jsonl
  local dir="$1" name="$2" code=0
  timeout -k 5 "$((start_limit / 1000))" "$bin" --headless --seed 1 --data-dir "$dir" --frames "$frames" --trace "$dir/../$name.jsonl" \
    >"$dir/../$name.out" 2>&1 || code=$?
  echo "$code"
}

play() { # play DIR SCRIPT NAME SEED: a scripted part of the seed's full play
  local code=0
  (cd "$work" && timeout -k 5 120 "$bin" --headless --seed "$4" --data-dir "$1" --script "$src/assets/Scripts/$2.txt" \
    --trace "$work/$3.jsonl" >"$work/$3.out" 2>&1) || code=$?
  [ "$code" = 0 ] || { tail -5 "$work/$3.out" >&2; echo "damage table: the seed's $2 failed ($code)" >&2; exit 1; }
}

make_seed() {
  local seed="$work/seed"
  mkdir -p "$seed"
  python3 "$src/scripts/remote_events_only.py" "$src" "$seed" >/dev/null
  play "$seed" startup_first_run seed-first 1
  play "$seed" team_chat seed-team 2
  # The shipped live events (their stores) from here on.
  rm -f "$seed/remote_config.json"
  [ "$(start "$seed" seed-events)" = 0 ] || { echo "damage table: the events start failed" >&2; exit 1; }
  sqlite3 -batch "$seed/prefs.sqlite" "INSERT OR REPLACE INTO prefs VALUES('level',0,26);
    INSERT OR REPLACE INTO prefs VALUES('coin',0,1234);" >/dev/null
  printf '%s\n' '{"store": {"purchase": "success"}, "consent": {"required": true}}' >"$seed/services.json"
  # The shipped values, live events and all (so that the rows' starts read the events' stores).
  cp "$src/assets/RemoteConfig/remote_config.json" "$seed/remote_config.json"
  printf '%s' '{"status":"obtained"}' >"$seed/consent.json"
  printf '%s' '{"status":"authorized"}' >"$seed/tracking.json"
  # A paid transaction not yet granted, as a run killed after payment leaves it.
  printf '%s' '{"owned":[],"unfinished":[{"transactionId":"seed-tx-0001","storeId":"com.sandlow.game.happy"}]}' \
    >"$seed/store_purchases.json"
  [ "$(start "$seed" seed-second)" = 0 ] || { echo "damage table: the seeded start failed" >&2; exit 1; }
  # The seeded start granted the transaction; put it back unfinished, and forget the grant, for every row.
  printf '%s' '{"owned":[],"unfinished":[{"transactionId":"seed-tx-0001","storeId":"com.sandlow.game.happy"}]}' \
    >"$seed/store_purchases.json"
  sqlite3 -batch "$seed/prefs.sqlite" "DELETE FROM prefs WHERE key LIKE '%seed-tx-0001%';
    PRAGMA wal_checkpoint(TRUNCATE);" >/dev/null
  rm -f "$seed"/*.corrupt* "$seed"/sandlow.log.1
  # The account the guest secret opens, for the rows that must open it again.
  { grep -o '"event":"social_sign_in","kind":"[A-Za-z]*","success":true,"uid":"[^"]*"' "$work/seed-second.jsonl" ||
    true; } | tail -1 | sed 's/.*"uid":"\([^"]*\)"/\1/' >"$work/seed.uid"
  [ -s "$work/seed.uid" ] || { echo "damage table: the seed never signed in" >&2; exit 1; }
  local event chat
  event=$(cd "$seed" && ls GameEventSystem/*.json 2>/dev/null | head -1)
  chat=$(cd "$seed" && ls Plexa_ChatHistory_*.bin 2>/dev/null | head -1)
  [ -n "$event" ] || { echo "damage table: the seed kept no live event store" >&2; exit 1; }
  [ -n "$chat" ] || { echo "damage table: the seed kept no chat history" >&2; exit 1; }
  for f in credentials/Plexa_GuestSecret backend/secret_key backend/store_key backend/backend.db; do
    [ -f "$seed/$f" ] || { echo "damage table: the seed has no $f" >&2; exit 1; }
  done
  # backend.db-wal is there while the back end runs; a killed run leaves it. Keep one for its rows.
  [ -f "$seed/backend/backend.db-wal" ] || : >"$seed/backend/backend.db-wal"
  printf '%s\n%s\n' "$event" "$chat" >"$work/seed.names"
}

resolve() { # the seed's path of a table name
  case "$1" in
    EVENT) sed -n 1p "$work/seed.names" ;;
    CHAT) sed -n 2p "$work/seed.names" ;;
    *) echo "$1" ;;
  esac
}

# (Process substitution: the early end of "head" must not fail the row under pipefail.)
random_bytes() { head -c 4096 < <(tr -d '\n' </dev/urandom); }

# Members of the wrong types, at the top: texts become numbers, numbers texts, lists objects (their items kept as
# members), objects lists (their members' values kept as items).
wrong_types() {
  python3 - "$1" <<'EOF'
import json, sys
path = sys.argv[1]
def wrong(v):
    if isinstance(v, dict):
        return list(v.values())
    if isinstance(v, list):
        return {str(i): x for i, x in enumerate(v)}
    if isinstance(v, bool) or v is None:
        return "yes"
    if isinstance(v, (int, float)):
        return str(v)
    return 7
def top(v):
    return {k: wrong(x) for k, x in v.items()} if isinstance(v, dict) else wrong(v)
try:
    with open(path, encoding="utf-8") as f:
        value = json.load(f)
    text = json.dumps(top(value))
except Exception:
    text = '{"version": [], "id": 7, "owned": {"a": null}, "status": 12}'
with open(path, "w") as f:
    f.write(text)
EOF
}

foreign_version() {
  local path="$1" file="$2"
  case "$file" in
    *.json) python3 - "$path" <<'EOF'
import json, sys
path = sys.argv[1]
try:
    with open(path, encoding="utf-8") as f:
        value = json.load(f)
except Exception:
    value = {}
if not isinstance(value, dict):
    value = {"value": value}
value["version"] = 999
with open(path, "w") as f:
    json.dump(value, f)
EOF
      ;;
    *.bin) printf '\xe7\x03\x00\x00' | dd of="$path" bs=1 seek=4 conv=notrunc status=none ;;
    *.sqlite | *.db) sqlite3 -batch "$path" "PRAGMA user_version=999" >/dev/null ;;
    *-wal) : ;;
    *) printf '\n{"version": 999}\n' >>"$path" ;;
  esac
}

damage() { # damage PATH KIND FILE
  local path="$1" kind="$2" file="$3" size
  size=$(stat -c %s "$path" 2>/dev/null || echo 0)
  case "$kind" in
    half) truncate -s $((size / 2)) "$path" ;;
    torn) truncate -s $((size - 2)) "$path" ;;
    random) random_bytes >"$path" ;;
    scrambled) random_bytes | dd of="$path" conv=notrunc status=none ;;
    empty) : >"$path" ;;
    folder) rm -rf "$path" && mkdir -p "$path/inside" ;;
    fifo) rm -f "$path" && mkfifo "$path" ;;
    noperm) chmod 000 "$path" ;;
    deep) head -c 100000 /dev/zero | tr '\0' '[' >"$path" ;;
    huge) truncate -s 200M "$path" ;;
    devzero) rm -rf "$path" && ln -s /dev/zero "$path" ;;
    types) wrong_types "$path" ;;
    version) foreign_version "$path" "$file" ;;
  esac
}

uid_opened() { grep -q "\"event\":\"social_sign_in\",\"kind\":\"[A-Za-z]*\",\"success\":true,\"uid\":\"$(cat "$work/seed.uid")\"" "$1"; }

# run_row FILE DAMAGE: prints "ok ...", "skipped ..." or "FAIL ..." lines.
run_row() {
  local name="${1//\//_}__${2}" kind="$2" file
  file=$(resolve "$1")
  local dir="$work/rows/$name/data" out="$work/rows/$name/start.out" trace="$work/rows/$name/start.jsonl"
  if [ "$kind" = noperm ] && [ "$(id -u)" = 0 ]; then
    echo "skipped $1/$kind: root reads every file"
    return
  fi
  rm -rf "$work/rows/$name" && mkdir -p "$work/rows/$name" && cp -a "$work/seed" "$dir"
  local before="$work/rows/$name/before"
  [ -f "$dir/$file" ] && cp "$dir/$file" "$before"
  damage "$dir/$file" "$kind" "$file"
  local damaged="$work/rows/$name/damaged"
  # What stood there, to compare with what was set aside (a huge file by its start only).
  if [ -f "$dir/$file" ] && [ ! -L "$dir/$file" ] && [ "$kind" != noperm ]; then head -c 65536 "$dir/$file" >"$damaged"; fi
  local t0 code t1 problems=()
  t0=$(date +%s%N)
  code=$(start "$dir" start)
  t1=$(date +%s%N)
  chmod -R u+rwX "$dir" 2>/dev/null || true
  local ms=$(((t1 - t0) / 1000000))
  [ "$code" = 0 ] || problems+=("the start ended with $code")
  [ "$ms" -lt "$slow_start" ] || problems+=("the start took $ms ms")
  if grep -aEq 'Sanitizer|runtime error|Segmentation|terminate called' "$out"; then problems+=("it crashed"); fi
  if ! harmless "$file" "$kind"; then
    local named
    named=$(grep -aE '^\[(WARNING|ERROR)\]' "$out" | grep -aFc -- "$file" || true)
    [ "${named:-0}" -gt 0 ] || problems+=("no warning or error names $file")
  fi
  # (An empty database is a valid one: used, with a warning.)
  if kept "$file" && ! harmless "$file" "$kind" && [[ "$file/$kind" != *.sqlite/empty && "$file/$kind" != *.db/empty ]]; then
    [ -e "$dir/$file.corrupt" ] || [ -L "$dir/$file.corrupt" ] || problems+=("$file was not set aside")
    # What stood there is kept byte for byte.
    if [ -f "$damaged" ] && [ -f "$dir/$file.corrupt" ]; then
      cmp -s "$damaged" <(head -c 65536 "$dir/$file.corrupt") || problems+=("what was set aside is not what stood there")
    fi
  fi
  # Nothing the player owns is lost.
  case "$file/$kind" in
    store_purchases.json/torn | store_purchases.json/types | store_purchases.json/version)
      [ "$(grep -c '"event":"purchase_granted".*seed-tx-0001' "$trace")" = 1 ] ||
        problems+=("the paid transaction was not granted once")
      local again
      again=$(start "$dir" again)
      [ "$again" = 0 ] && ! grep -q '"event":"purchase_granted"' "$work/rows/$name/again.jsonl" ||
        problems+=("the transaction was granted again at the next start") ;;
    # (A cut store keeps the rows of its first half only: what was salvaged is checked below.)
    prefs.sqlite/scrambled | prefs.sqlite/huge | prefs.sqlite/version | prefs.sqlite-wal/*)
      local level coin
      level=$(sqlite3 -batch -noheader "$dir/prefs.sqlite" "SELECT value FROM prefs WHERE key='level'")
      coin=$(sqlite3 -batch -noheader "$dir/prefs.sqlite" "SELECT value FROM prefs WHERE key='coin'")
      [ "$level" -ge 26 ] 2>/dev/null || problems+=("the level was not recovered (got '$level')")
      [ "$coin" -ge 1234 ] 2>/dev/null || problems+=("the coins were not recovered (got '$coin')") ;;
    credentials/Plexa_GuestSecret/huge | credentials/Plexa_GuestSecret/version)
      uid_opened "$trace" || problems+=("the guest account was not opened again from the legible secret")
      cmp -s "$before" "$dir/$file" || problems+=("the secret in use is not the old one") ;;
    credentials/Plexa_GuestSecret/*)
      # No silent new guest: no secret made in place of the lost one, and the player is told.
      [ ! -e "$dir/$file" ] || problems+=("a new guest secret was made over the lost one")
      grep -aq "the device's guest secret (credentials/Plexa_GuestSecret) is lost" "$out" ||
        problems+=("no line says the guest secret is lost")
      grep -q '"event":"social_guest_secret_lost"' "$trace" || problems+=("the player was not shown the notice") ;;
    backend/secret_key/huge | backend/secret_key/version | backend/store_key/huge | backend/store_key/version)
      cmp -s "$before" "$dir/$file" || problems+=("the legible key was not kept") ;;
  esac
  case "$file/$kind" in
    prefs.sqlite/scrambled | prefs.sqlite/half) grep -aq 'Prefs: salvaged [0-9]* key' "$out" ||
      problems+=("nothing was salvaged from the store") ;;
    prefs.sqlite/empty) grep -aq "Prefs: store .*prefs.sqlite is empty" "$out" ||
      problems+=("the empty store was not told") ;;
    backend/backend.db/half | backend/backend.db/random | backend/backend.db/folder | backend/backend.db/devzero | \
      backend/backend.db/fifo | backend/backend.db/types)
      grep -aq 'Backend: running on a database in memory' "$out" && problems+=("the back end ran on memory") ;;
    analytics.jsonl/huge | sandlow.log/huge)
      local older="$dir/analytics.1.jsonl"
      [ "$file" = sandlow.log ] && older="$dir/sandlow.log.1"
      [ -f "$older" ] || problems+=("$file was not rotated") ;;
    services.json/huge | remote_config.json/huge)
      [ -e "$dir/$file.corrupt" ] || problems+=("the oversized $file was not set aside") ;;
  esac
  # Nothing is left past its limit where the game reads it.
  local lim
  lim=$(limit_of "$file")
  if [ "$lim" != 0 ] && [ -f "$dir/$file" ] && [ "$(stat -c %s "$dir/$file")" -gt "$lim" ]; then
    problems+=("$file is still past its limit")
  fi
  if [ ${#problems[@]} = 0 ]; then
    echo "ok $1/$kind (${ms} ms)"
  else
    local IFS=';'
    echo "FAIL $1/$kind: ${problems[*]} (output in $out)"
  fi
  # The rows' copies are large (the seed's database, sparse files): only a failed row keeps its folder.
  [ ${#problems[@]} = 0 ] && rm -rf "$dir"
  return 0
}

if [ "${DAMAGE_TABLE_ROW:-}" != "" ]; then
  run_row "${DAMAGE_TABLE_ROW%/*}" "${DAMAGE_TABLE_ROW##*/}"
  exit 0
fi

command -v sqlite3 >/dev/null || { echo "damage table: sqlite3 is missing (scripts/packages.txt)" >&2; exit 1; }
command -v python3 >/dev/null || { echo "damage table: python3 is missing" >&2; exit 1; }
rm -rf "$work" && mkdir -p "$work"
work="$(cd "$work" && pwd)"
make_seed
rows=()
for f in "${files[@]}"; do for d in "${damages[@]}"; do rows+=("$f/$d"); done; done
rows+=("${extras[@]}")
selected=()
for r in "${rows[@]}"; do [[ -z "$filter" || "$r" == *$filter* ]] && selected+=("$r"); done
printf '%s\n' "${selected[@]}" |
  xargs -P "${DAMAGE_TABLE_JOBS:-4}" -I{} env DAMAGE_TABLE_ROW={} bash "$0" "$bin" "$work" >"$work/results.txt" || true
# A row whose script stopped without a verdict fails too.
for r in "${selected[@]}"; do
  grep -qF -- " $r" "$work/results.txt" || echo "FAIL $r: the row stopped without a verdict" >>"$work/results.txt"
done
sort "$work/results.txt"
failed=$(grep -c '^FAIL' "$work/results.txt" || true)
echo "damage table: ${#selected[@]} rows, $failed failed"
[ "$failed" = 0 ]
