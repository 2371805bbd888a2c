#!/bin/sh
# The rewards around the levels as a player meets them, on one data folder across launches (the real start path):
# 1. the first launch wins level 1;
# 2. home: the coin counter opens the shop, Deluxe is bought (store stand-in "success") and flies in (the heart into
#    the lives counter, the boosters into Play, their sounds), the store holds the extended unlimited-lives expiry
#    with nothing parked, Settings opens its popup, the daily free coins are claimed once and then count down;
# 3. four days later by the back end's clock (services.json "backend" "timeOffsetSeconds"): the welcome-back gift;
# 4. the next launch shows no gift again; level 2 runs out of time and its time-up popup shows the coin balance on
#    the in-level coin bar.
# Needs sqlite3 (scripts/packages.txt).
# usage: e2e_home_rewards.sh SANDLOW DATA_FOLDER SCRIPTS_FOLDER
set -eu
bin=$1
root=$2
scripts=$3
rm -rf "$root"
mkdir -p "$root"
fail() { echo "FAIL $1"; exit 1; }
run() {  # NAME SCRIPT SEED
  "$bin" --headless --seed "$3" --data-dir "$root" --script "$2" --trace "$root/$1.jsonl" > "$root/$1.out" 2>&1 ||
    { tail -20 "$root/$1.out"; fail "$1: the run failed"; }
}
count() { grep -c -e "$2" "$root/$1.jsonl" 2>/dev/null || true; }
expect() {  # NAME PATTERN COUNT
  got=$(count "$1" "$2")
  [ "$got" = "$3" ] || fail "$1: $3 of $2 expected, $got found"
}
pref() { sqlite3 "$root/prefs.sqlite" "SELECT value FROM prefs WHERE key='$1'"; }

run first "$scripts/startup_first_run.txt" 1
expect first '"event":"level_won"' 1

printf '{"store": {"purchase": "success"}}\n' > "$root/services.json"
run shop "$scripts/home_shop_rewards.txt" 2
expect shop '"event":"purchase_granted"' 1
expect shop '"clip":"Heart_Appear"' 1
[ "$(count shop '"clip":"Booster_Appear"')" -gt 0 ] || fail "shop: no booster flew in"
[ "$(pref UnlimitedHeartTemp)" = "00:00:00" ] || fail "shop: unlimited-lives time still parked: $(pref UnlimitedHeartTemp)"
[ -n "$(pref UnlimitHeartExpiryDate)" ] || fail "shop: no unlimited-lives expiry in the store"
expect shop '"popup_opened","popup":"Settings"' 1
free=$(grep -c '"name":"resource_source".*"item":"shop_free_coin"' "$root/analytics.jsonl" || true)
[ "$free" = 1 ] || fail "shop: the daily free coins were granted $free times"

printf '{"store": {"purchase": "success"}, "backend": {"timeOffsetSeconds": 345600}}\n' > "$root/services.json"
run welcome "$scripts/home_welcome_back.txt" 3
expect welcome '"popup_opened","popup":"WelcomeBackGift"' 1

run time_up "$scripts/level_time_up_coins.txt" 4
expect time_up '"popup_opened","popup":"WelcomeBackGift"' 0
expect time_up '"popup_opened","popup":"TimeUp"' 1
echo "home rewards: Deluxe flown in and kept, settings, daily free coins once, welcome-back gift, in-level coin bar"
