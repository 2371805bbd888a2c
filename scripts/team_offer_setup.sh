# Sourced by the team offer's e2e scripts (with bin, src, data and fail set): a fresh data folder where only the
# team offer runs (it ships switched off), level 1 won on a first launch, and `run SCRIPT SEED [TRACE]`, which plays
# assets/Scripts/SCRIPT.txt and writes TRACE.jsonl and TRACE.out (TRACE defaults to SCRIPT).
rm -rf "$data"; mkdir -p "$data/game"
python3 "$src/scripts/remote_events_only.py" "$src" "$data/game" > /dev/null
python3 - "$data/game/remote_config.json" <<'PY'
import json, sys
path = sys.argv[1]
values = json.load(open(path))
values["TeamOffer"] = json.dumps({"enable": True, "startDate": "2023-09-01", "endDate": "2099-12-30",
                                  "loop": {"type": "hour", "delay": 0, "value": 12}, "levelRequired": 25,
                                  "purchaseLimit": 2})
json.dump(values, open(path, "w"), indent=1)
PY
(cd "$data" && "$bin" --headless --seed 1 --data-dir "$data/game" --script "$src/assets/Scripts/startup_first_run.txt" \
    > "$data/first_run.out" 2>&1) || fail "the first launch did not win level 1"
run() {
    trace="${3:-$1}"
    (cd "$data" && "$bin" --headless --seed "$2" --data-dir "$data/game" --script "$src/assets/Scripts/$1.txt" \
        --trace "$data/$trace.jsonl" > "$data/$trace.out" 2>&1) || { tail -5 "$data/$trace.out" >&2; fail "$trace failed"; }
}
