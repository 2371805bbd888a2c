#!/usr/bin/env bash
# The damage table: every file the game keeps in its data folder, damaged each way, one start of the game per row.
#   scripts/damage_table.sh PATH/TO/sandlow WORK_FOLDER [FILTER]   (FILTER: only rows whose "file/damage" matches)
# Damages: truncated (the last quarter cut off), random (4 KiB of random bytes), empty, folder, fifo, noperm (mode
# 000; as root every file stays readable, so those rows are skipped), deep (100,000 "[" with no end), oversized (2 MiB
# past the file's limit, in its own valid form where it has one). Extra rows: torn (the last bytes of a write
# missing) and scrambled (the first 4 KiB replaced).
# Each row checks: the start ends well within its time (a pipe or a huge file never holds it), nothing crashed, a
# warning or error names the file (unless the damage is harmless for it), a kept file is set aside as
# "<file>.corrupt" rather than written over, no file is left past its limit, and what the row promises comes back
# (the player's level from a damaged store, a paid transaction granted once, the old id kept aside).
set -euo pipefail
bin="${1:?usage: damage_table.sh PATH/TO/sandlow WORK_FOLDER [FILTER]}"
work="${2:?usage: damage_table.sh PATH/TO/sandlow WORK_FOLDER [FILTER]}"
filter="${3:-}"
frames=360

# (tracking.json is read by the tracking prompt, which this platform never shows: its reader has unit tests.)
files=(services.json remote_config.json consent.json store_purchases.json notifications.json device_id
  analytics_instance_id attribution_install_id prefs.sqlite prefs.sqlite-wal analytics.jsonl sandlow.log)
damages=(truncated random empty folder fifo noperm deep oversized)
extras=(store_purchases.json/torn prefs.sqlite/scrambled)

# The size past which each file is refused (bytes); the oversized row writes 2 MiB more.
limit_of() {
  case "$1" in
    services.json | remote_config.json | notifications.json) echo $((1024 * 1024)) ;;
    consent.json | tracking.json) echo $((64 * 1024)) ;;
    store_purchases.json) echo $((4 * 1024 * 1024)) ;;
    device_id | analytics_instance_id | attribution_install_id) echo 4096 ;;
    analytics.jsonl | sandlow.log) echo $((8 * 1024 * 1024)) ;;
    prefs.sqlite | prefs.sqlite-wal) echo 0 ;;
  esac
}

# Files the game keeps for the player: damaged, they are set aside, never written over.
kept() {
  case "$1" in
    consent.json | tracking.json | store_purchases.json | notifications.json | device_id | analytics_instance_id | \
      attribution_install_id | prefs.sqlite) return 0 ;;
  esac
  return 1
}

# Damage that leaves nothing to tell for this file (it is valid as it stands, or only ever appended to).
harmless() {
  case "$1/$2" in
    sandlow.log/truncated | sandlow.log/random | sandlow.log/empty | sandlow.log/deep | analytics.jsonl/empty) return 0 ;;
    prefs.sqlite/oversized) return 0 ;;  # zeros past the store's last page: SQLite reads it as it is
    prefs.sqlite/empty) return 0 ;;      # an empty file is an empty SQLite database
    # SQLite checks every frame of its log and drops what does not check out (a torn log is the normal end of a
    # killed run); only a folder or a pipe there is a damage to tell.
    prefs.sqlite-wal/folder | prefs.sqlite-wal/fifo | prefs.sqlite-wal/noperm) return 1 ;;
    prefs.sqlite-wal/*) return 0 ;;
    # A cut id still reads as an id (a shorter one): it stays in use, as the support and attribution records have it.
    device_id/truncated | analytics_instance_id/truncated | attribution_install_id/truncated) return 0 ;;
    analytics.jsonl/oversized | sandlow.log/oversized) return 0 ;;  # rotated, checked below
  esac
  return 1
}

start() {  # start DIR NAME: one start of the game on DIR, its output in DIR/../NAME.out and trace NAME.jsonl
  local dir="$1" name="$2" code=0
  timeout -k 5 30 "$bin" --headless --seed 1 --data-dir "$dir" --frames "$frames" --trace "$dir/../$name.jsonl" \
    >"$dir/../$name.out" 2>&1 || code=$?
  echo "$code"
}

make_seed() {
  local seed="$work/seed"
  mkdir -p "$seed"
  [ "$(start "$seed" seed-first)" = 0 ] || { echo "damage table: the first start failed" >&2; exit 1; }
  sqlite3 -batch "$seed/prefs.sqlite" "INSERT OR REPLACE INTO prefs VALUES('level',0,6);
    INSERT OR REPLACE INTO prefs VALUES('coin',0,1234);" >/dev/null
  printf '%s\n' '{"store": {"purchase": "success"}, "consent": {"required": true}}' >"$seed/services.json"
  printf '%s\n' '{"daily_bonus_enabled": "true", "padding": "remote values the game may read"}' \
    >"$seed/remote_config.json"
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
}

# (Process substitution: the early end of "head" must not fail the row under pipefail.)
random_bytes() { head -c 4096 < <(tr -d '\n' </dev/urandom); }

damage() {  # damage PATH KIND FILE
  local path="$1" kind="$2" file="$3" size
  size=$(stat -c %s "$path" 2>/dev/null || echo 0)
  case "$kind" in
    truncated) truncate -s $((size * 3 / 4)) "$path" ;;
    torn) truncate -s $((size - 2)) "$path" ;;
    random) random_bytes >"$path" ;;
    scrambled) random_bytes | dd of="$path" conv=notrunc status=none ;;
    empty) : >"$path" ;;
    folder) rm -rf "$path" && mkdir -p "$path/inside" ;;
    fifo) rm -f "$path" && mkfifo "$path" ;;
    noperm) chmod 000 "$path" ;;
    deep) head -c 100000 /dev/zero | tr '\0' '[' >"$path" ;;
    oversized)
      local pad=$(($(limit_of "$file") + 2 * 1024 * 1024))
      case "$file" in
        *.json) { printf '{"pad":"'; head -c "$pad" /dev/zero | tr '\0' 'x'; printf '"}'; } >"$path" ;;
        analytics.jsonl) { yes '{"t":1,"service":"analytics","kind":"event","name":"pad","params":{}}' || true; } |
          head -c "$pad" >"$path" ;;
        sandlow.log) { yes '[INFO] an older run' || true; } | head -c "$pad" >"$path" ;;
        prefs.sqlite) head -c $((8 * 1024 * 1024)) /dev/zero >>"$path" ;;
        prefs.sqlite-wal) head -c $((8 * 1024 * 1024)) /dev/urandom >"$path" ;;
        *) head -c "$pad" /dev/zero | tr '\0' 'x' >"$path" ;;
      esac
      ;;
  esac
}

# run_row FILE DAMAGE: prints "ok ...", "skipped ..." or "FAIL ..." lines.
run_row() {
  local file="$1" kind="$2" name="${1}__${2}"
  local dir="$work/rows/$name/data" out="$work/rows/$name/start.out" trace="$work/rows/$name/start.jsonl"
  if [ "$kind" = noperm ] && [ "$(id -u)" = 0 ]; then
    echo "skipped $file/$kind: root reads every file"
    return
  fi
  rm -rf "$work/rows/$name" && mkdir -p "$work/rows/$name" && cp -a "$work/seed" "$dir"
  damage "$dir/$file" "$kind" "$file"
  local damaged="$work/rows/$name/damaged"
  [ -f "$dir/$file" ] && [ "$kind" != noperm ] && cp "$dir/$file" "$damaged"
  local t0 code t1 problems=()
  t0=$(date +%s%N)
  code=$(start "$dir" start)
  t1=$(date +%s%N)
  chmod -R u+rwX "$dir" 2>/dev/null || true
  local ms=$(((t1 - t0) / 1000000))
  [ "$code" = 0 ] || problems+=("the start ended with $code")
  [ "$ms" -lt 15000 ] || problems+=("the start took $ms ms")
  if grep -aEq 'Sanitizer|runtime error|Segmentation|terminate called' "$out"; then problems+=("it crashed"); fi
  if ! harmless "$file" "$kind"; then
    local named
    named=$(grep -aE '^\[(WARNING|ERROR)\]' "$out" | grep -aFc -- "$file" || true)
    [ "${named:-0}" -gt 0 ] || problems+=("no warning or error names $file")
  fi
  if kept "$file" && ! harmless "$file" "$kind"; then
    [ -e "$dir/$file.corrupt" ] || problems+=("$file was not set aside")
    # What stood there is kept byte for byte.
    if [ -f "$damaged" ] && [ -f "$dir/$file.corrupt" ]; then
      cmp -s "$damaged" "$dir/$file.corrupt" || problems+=("what was set aside is not what stood there")
    fi
  fi
  case "$file/$kind" in
    services.json/oversized | remote_config.json/oversized)
      [ -e "$dir/$file.corrupt" ] || problems+=("the oversized $file was not set aside") ;;
    analytics.jsonl/oversized | sandlow.log/oversized)
      local older="$dir/analytics.1.jsonl"
      [ "$file" = sandlow.log ] && older="$dir/sandlow.log.1"
      [ -f "$older" ] || problems+=("$file was not rotated") ;;
    store_purchases.json/torn)
      [ "$(grep -c '"event":"purchase_granted".*seed-tx-0001' "$trace")" = 1 ] ||
        problems+=("the paid transaction was not granted once")
      local again
      again=$(start "$dir" again)
      [ "$again" = 0 ] && ! grep -q '"event":"purchase_granted"' "$work/rows/$name/again.jsonl" ||
        problems+=("the transaction was granted again at the next start") ;;
    prefs.sqlite/scrambled | prefs.sqlite/oversized | prefs.sqlite-wal/folder | prefs.sqlite-wal/fifo)
      local level coin
      level=$(sqlite3 -batch -noheader "$dir/prefs.sqlite" "SELECT value FROM prefs WHERE key='level'")
      coin=$(sqlite3 -batch -noheader "$dir/prefs.sqlite" "SELECT value FROM prefs WHERE key='coin'")
      [ "$level" -ge 6 ] 2>/dev/null || problems+=("the level was not recovered (got '$level')")
      [ "$coin" -ge 1234 ] 2>/dev/null || problems+=("the coins were not recovered (got '$coin')") ;;
  esac
  case "$file/$kind" in
    prefs.sqlite/scrambled | prefs.sqlite/truncated) grep -aq 'Prefs: salvaged [0-9]* key' "$out" ||
      problems+=("nothing was salvaged from the store") ;;
  esac
  # Nothing is left past its limit where the game reads it.
  local lim
  lim=$(limit_of "$file")
  if [ "$lim" != 0 ] && [ -f "$dir/$file" ] && [ "$(stat -c %s "$dir/$file")" -gt "$lim" ]; then
    problems+=("$file is still past its limit")
  fi
  if [ ${#problems[@]} = 0 ]; then
    echo "ok $file/$kind (${ms} ms)"
  else
    local IFS=';'
    echo "FAIL $file/$kind: ${problems[*]} (output in $out)"
  fi
}

if [ "${DAMAGE_TABLE_ROW:-}" != "" ]; then
  run_row "${DAMAGE_TABLE_ROW%%/*}" "${DAMAGE_TABLE_ROW#*/}"
  exit 0
fi

command -v sqlite3 >/dev/null || { echo "damage table: sqlite3 is missing (scripts/packages.txt)" >&2; exit 1; }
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
  grep -q "^[a-zA-Z]* $r[: ]" "$work/results.txt" || echo "FAIL $r: the row stopped without a verdict" >>"$work/results.txt"
done
sort "$work/results.txt"
failed=$(grep -c '^FAIL' "$work/results.txt" || true)
echo "damage table: ${#selected[@]} rows, $failed failed"
[ "$failed" = 0 ]
