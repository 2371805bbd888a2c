#!/bin/sh
# A played level's analytics end to end (assets/Scripts/analytics_level.txt): a data folder holding level index 4
# (display level 5), the script, then the analytics file and the store are read. Checked: the level start and the
# level end with their parameters in order, a resource flow for every coin and booster change (what the flows add
# up to is what the store holds), and the ad events of the interstitial shown after the win.
# Needs sqlite3 (scripts/packages.txt).
# Usage: e2e_analytics.sh SANDLOW_BINARY SOURCE_DIR DATA_DIR
set -eu
bin="$1"; src="$2"; data="$3"
rm -rf "$data"
mkdir -p "$data"
sqlite3 "$data/prefs.sqlite" \
  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value); INSERT INTO prefs VALUES('level', 0, 4);"
out="$("$bin" --headless --seed 1 --data-dir "$data" --script "$src/assets/Scripts/analytics_level.txt")"
echo "$out" | grep -v -e prop_eaten -e sound_played -e clock_tick -e goal_card
file="$data/analytics.jsonl"
fail() { echo "analytics: $1" >&2; exit 1; }
has() { grep -q -e "$1" "$file" || fail "the analytics file lacks $2"; }
# Line number of the first line matching $1 after line $2.
after() { awk -v from="$2" -v pat="$1" 'NR > from && index($0, pat) { print NR; exit }' "$file"; }

has '"name":"level_start","params":{"level":5,"time_limit":[0-9.]*,"goal_count":[0-9]*,"placement":"home_screen","internet_connection":"online","hard_label":"normal"}' \
  "the level start of level 5 with its parameters"
has '"name":"level_end","params":{"level":5,"playing_time":[0-9.]*,"remaining_time":[0-9.]*,"total_goals_achieved":[0-9]*,"fail_reason":"null","reason":"null","success":"True","star_earn":[1-3],"jar_earn":[0-9]*,"internet_connection":"online","hole_size":[0-9]*,"placement":"home_screen","hard_label":"normal"}' \
  "the level end of level 5 with its parameters"

# The interstitial after the win: asked for at its placement, shown, paid for.
end="$(after '"name":"level_end"' 0)"
ready="$(after '"name":"interads_show_ready","params":{"placement":"main_gameplay","mediation_type":"is","reason":"iv_complete_level"}' "$end")"
[ -n "$ready" ] || fail "no interstitial was asked for at iv_complete_level after the level end"
revenue="$(after '"name":"ad_revenue_sdk"' "$ready")"
[ -n "$revenue" ] && sed -n "${revenue}p" "$file" | grep -q '"ad_format":"interstitial"' ||
  fail "the interstitial's ad revenue is missing"
[ -n "$(after '"name":"ad_impression"' "$ready")" ] || fail "the interstitial's impression is missing"
[ -n "$(after '"kind":"ad_revenue"' "$ready")" ] || fail "the interstitial's revenue did not reach the attribution service"
# The ad network's display info reaches the funnel: the fill, the show and its completion with the time on screen.
has '"name":"interads_request_success","params":{"placement":"[a-z_]*","mediation_type":"[a-z]*"}' "the interstitial's fill"
[ -n "$(after '"name":"interads_show","params":{"placement":"main_gameplay","mediation_type":"is","reason":"iv_complete_level"}' "$ready")" ] ||
  fail "the interstitial's show is missing"
[ -n "$(after '"name":"interads_show_completed","params":{"placement":"main_gameplay","mediation_type":"is","reason":"iv_complete_level","duration":' "$ready")" ] ||
  fail "the interstitial's completion with its duration is missing"

# Coins eaten in the level are granted at its end and reported as their source.
coins="$(echo "$out" | grep -o '"event":"level_grant","amount":[0-9]*' | grep -o '[0-9]*$')"
[ "${coins:-0}" -gt 0 ] || fail "the level granted no coins: the script no longer reaches them"
has "\"name\":\"resource_source\",\"params\":{\"play_mode\":\"Normal\",\"level\":5,\"name\":\"coin\",\"amount\":$coins,\"balance\":[0-9]*,\"item\":\"bonus_level\",\"item_type\":\"claim\",\"flowType\":\"source\",\"balanced_amount\":$coins" \
  "the coin source of the $coins coins won"

# Every flow is followed by its resource change.
flows="$(grep -c -e '"name":"resource_source"' -e '"name":"resource_sink"' "$file" || true)"
changes="$(grep -c '"name":"resource_change"' "$file" || true)"
[ "$flows" -eq "$changes" ] || fail "$flows flows but $changes resource changes"

# For each coin and booster: what its flows add up to is what the store holds (a booster starts at 3, coins at 0).
check() {  # store key, flow name, starting amount
  moved="$(grep -e '"name":"resource_source"' -e '"name":"resource_sink"' "$file" | grep "\"name\":\"$2\"," |
    awk '{ a = $0; sub(/.*"amount":/, "", a); sub(/,.*/, "", a); s = index($0, "\"name\":\"resource_sink\"") ? -1 : 1; t += s * a }
         END { print t + 0 }')"
  held="$(sqlite3 "$data/prefs.sqlite" "SELECT value FROM prefs WHERE key='$1'")"
  [ "${held:-$3}" -eq $(( $3 + moved )) ] || fail "the store holds ${held:-$3} $2, the flows account for $(( $3 + moved ))"
}
check coin coin 0
check xtime clock 3
check magnet magnet 3
check compass compass 3
check freeze freeze 3
check growth growth 3
check shield shield 3
# The booster the home screen unlocks at level 6 is reported as a claim of three when its popup opens; the popup's
# Collect plays the fly-in but does not add them to the store yet, so its count is not compared here.
grep -q '"name":"resource_source","params":{"play_mode":"Normal","level":6,"name":"battery","amount":3,.*"item":"tutorial","item_type":"claim"' "$file" ||
  fail "the booster unlocked at home has no source"
echo "analytics: ok (level 5 start and end, $coins coins and the home booster as sources, the interstitial's ad events)"
