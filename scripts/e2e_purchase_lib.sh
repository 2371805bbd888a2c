# Shared set-up of the purchase e2e scripts, sourced after `bin` (the game), `root` (the data folder) and `scripts`
# (assets/Scripts) are set.
# store JSON_MEMBERS: the store stand-in's answer for the next runs (services.json "store").
store() { printf '{"store": {%s}}\n' "$1" > "$root/services.json"; }
# run NAME SCRIPT [EXPECTED_EXIT [FLAGS...]]: one run of the game; its trace in NAME.jsonl, its output in NAME.out.
run() {
  name=$1 script=$2 code_expected=${3:-0}
  shift 2
  [ $# -gt 0 ] && shift
  set +e
  "$bin" --headless --seed 1 --data-dir "$root" --script "$script" --trace "$root/$name.jsonl" "$@" > "$root/$name.out" 2>&1
  code=$?
  set -e
  if [ "$code" != "$code_expected" ]; then
    echo "FAIL $name: exit $code, expected $code_expected"
    tail -20 "$root/$name.out"
    exit 1
  fi
}
# count NAME EVENT [FILTER]: trace lines of EVENT in run NAME (that also hold FILTER).
count() { grep "\"event\":\"$2\"" "$root/$1.jsonl" 2>/dev/null | grep -c "${3:-}" || true; }
# expect NAME EVENT N [FILTER]: exactly N such lines, else the script fails.
expect() {
  got=$(count "$1" "$2" "${4:-}")
  if [ "$got" != "$3" ]; then
    echo "FAIL $1: $3 \"$2\" ${4:-} expected, $got found"
    exit 1
  fi
}
# greeting NAME: a start that collects the booster unlock that greets the first home entry after a level jump.
greeting() {
  printf 'wait-popup Loading 10\nwait-popup UnlockBooster 20\nwait 1\ntap-text Collect\nwait 2\nquit\n' > "$root/$1.txt"
  run "$1" "$root/$1.txt"
}
# killed_then_granted_once SCRIPT GRANT_EVENT PRODUCT [GRANT_FILTER]: a payment killed right after the store said yes
# (exit 137) grants nothing; the next start (zantor_home.txt) grants PRODUCT once, and the one after never again.
killed_then_granted_once() {
  store '"purchase": "success", "killAfterPayment": true'
  run killed "$1" 137 --dev-offers
  expect killed "$2" 0
  store '"purchase": "success"'
  run restart "$scripts/zantor_home.txt" 0 --dev-offers
  expect restart purchase_granted 1 "\"product\":\"$3\""
  expect restart "$2" 1 "${4:-}"
  run again "$scripts/zantor_home.txt" 0 --dev-offers
  expect again "$2" 0
}
