/*
 * Keeps the expiry instants of timed boosters in memory and mirrors them to the preferences. Init
 * has to register the names first; until then lookups find nothing and changes are ignored. Find
 * is the common path: it loads the table on first use and caps an expiry that lies too far ahead
 * before handing it out. Changes go through Store, which writes the expiry together with the
 * length still to run, the value that the cap relies on.
 */
#include "game/data/minute_booster_data.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/text/number.h"
#include "engine/time/clock.h"
#include "game/core/util/util_helper.h"

namespace {

// An unset `names` means Init has not run; an unset `table` means the expiries are still to be
// loaded, which Find does on demand.
struct State {
    std::optional<std::vector<std::string>> names;
    std::optional<std::map<std::string, engine::DateTime>> table;
};

State& S() {
    static State s;
    return s;
}

engine::StaticReset reset{[] { S() = State{}; }};

int64_t ReadBinary(const std::string& key) {
    std::string text = engine::Prefs::GetString(key, "0");
    int64_t v = 0;
    if (!engine::TryParseInt64(text, v)) {
        // Unreadable text counts as expired.
        engine::Log::Warning("MinuteBoosterData: stored expiry of " + key + " is not a number: " + text);
        return 0;
    }
    return v;
}

// "<name>_length": the full length of the running period, as ticks text. An expiry further from now than this counts
// from a future the device clock has left (it was set back) and is brought back to it.
std::string LengthKey(const std::string& name) { return name + "_length"; }

// The length is measured from now, so it must be written with each new expiry. An expiry already
// past stores 0.
void Store(const std::string& name, const engine::DateTime& expiry) {
    engine::Prefs::SetString(name, std::to_string(expiry.ToBinary()));
    const int64_t left = expiry.Ticks() - engine::Clock::Now().Ticks();
    engine::Prefs::SetString(LengthKey(name), std::to_string(std::max<int64_t>(0, left)));
}

// With a stored length of 1 hour and the clock set back 2 hours just after the start, about 3
// hours seem to be left; the expiry becomes now plus 1 hour and is saved. An expiry that has
// passed, or has no readable length, is left alone.
void CapAtFullLength(const std::string& name, engine::DateTime& expiry) {
    const engine::DateTime now = engine::Clock::Now();
    int64_t length = 0;
    if (expiry.Ticks() <= now.Ticks() || !engine::TryParseInt64(engine::Prefs::GetString(LengthKey(name), ""), length))
        return;
    if (expiry.Ticks() - now.Ticks() <= length) return;
    engine::Log::Warning("MinuteBoosterData: " + name + " ran from a later clock; capped at its full length");
    expiry = now + engine::TimeSpan(length);
    engine::Prefs::SetString(name, std::to_string(expiry.ToBinary()));
}

}  // namespace

void MinuteBoosterData::Init(const std::vector<std::string>& names) { S().names = names; }

void MinuteBoosterData::LoadExpireDate() {
    if (!S().names) return;
    std::map<std::string, engine::DateTime> table;
    for (const std::string& name : *S().names) table[name] = engine::DateTime::FromBinary(ReadBinary(name));
    S().table = std::move(table);
}

// The pointer leads into the table, so callers change the expiry through it. Do not keep it across
// LoadExpireDate or ResetAll, which replace the table. Names passed to a later Init are found only
// after LoadExpireDate runs again.
engine::DateTime* MinuteBoosterData::Find(const std::string& name) {
    if (!S().names) return nullptr;
    if (!S().table) LoadExpireDate();
    auto it = S().table->find(name);
    if (it == S().table->end()) return nullptr;
    CapAtFullLength(name, it->second);
    return &it->second;
}

bool MinuteBoosterData::IsBoosterMinute(const std::string& name) {
    engine::DateTime* e = Find(name);
    return e && engine::Clock::Now().Ticks() < e->Ticks();
}

int64_t MinuteBoosterData::GetBoosterMinuteRemainingSecond(const std::string& name) {
    engine::DateTime* e = Find(name);
    if (!e) return 0;
    engine::TimeSpan left = *e - engine::Clock::Now();
    // Fractions are dropped, so in its last second a booster reports 0 here while IsBoosterMinute
    // is still true.
    return left.Ticks() > 0 ? static_cast<int64_t>(left.TotalSeconds()) : 0;
}

int MinuteBoosterData::GetBoosterMinuteRemainingTime(const std::string& name) {
    engine::DateTime* e = Find(name);
    if (!e) return 0;
    engine::TimeSpan left = *e - engine::Clock::Now();
    // Whole minutes only: 90 seconds left gives 1, and 59 seconds gives 0.
    return left.Ticks() > 0 ? static_cast<int>(left.TotalMinutes()) : 0;
}

std::string MinuteBoosterData::GetBoosterMinuteTime(const std::string& name, bool useShort) {
    int64_t seconds = GetBoosterMinuteRemainingSecond(name);
    if (seconds <= 0) return "00:00";
    return game::UtilHelper::ConvertTimer(seconds, useShort);
}

void MinuteBoosterData::IncreaseBoosterMinute(const std::string& name, int minutes) {
    engine::DateTime* e = Find(name);
    if (!e) return;
    engine::DateTime now = engine::Clock::Now();
    // With 10 minutes left, adding 30 gives 40 from now; an expired booster gets the plain 30, not
    // counted from its old expiry.
    engine::DateTime base = e->Ticks() > now.Ticks() ? *e : now;
    *e = base.AddMinutes(minutes);
    Store(name, *e);
}

// Reads the store directly, so it needs no registration and applies no cap.
int64_t MinuteBoosterData::GetBoosterMinuteBinaryFormat(const std::string& name) { return ReadBinary(name); }

void MinuteBoosterData::SetBoosterMinuteBinaryFormat(const std::string& name, int64_t binary) {
    engine::DateTime* e = Find(name);
    if (!e) return;
    *e = engine::DateTime::FromBinary(binary);
    Store(name, *e);
}

std::vector<std::string> MinuteBoosterData::GetMinuteBoosterNames() {
    return S().names ? *S().names : std::vector<std::string>{};
}

void MinuteBoosterData::ResetAll() {
    if (!S().names) return;
    engine::DateTime now = engine::Clock::Now();
    std::map<std::string, engine::DateTime> table;
    // One instant serves all the names, and the stored lengths become 0.
    for (const std::string& name : *S().names) {
        table[name] = now;
        Store(name, now);
    }
    S().table = std::move(table);
}
