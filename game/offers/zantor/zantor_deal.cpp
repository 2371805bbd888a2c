/*
 * Reads the deal's condition and pack table from JSON and works out, from times saved in the
 * preferences, whether a deal window is open. Both parsers give all or nothing: one wrong member
 * drops the whole text. The clock keeps one shared state that `Init` fills; the yes/no queries
 * answer from that snapshot, while the remaining time is measured against the current time at each
 * call. Saving a purchase or deleting the saved times changes the preferences alone, so `Init` has
 * to run again before the queries reflect it.
 */
#include "game/offers/zantor/zantor_deal.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "game/offers/offer_json.h"

namespace ZantorPlugin {

namespace {

using nlohmann::json;

struct Reader : OfferPlugins::JsonFields {
    explicit Reader(std::string w) : OfferPlugins::JsonFields{"Zantor: ", std::move(w)} {}
};

// Rebuilt from the saved times by `Init`. The two flags are results of that call and do not change
// by themselves as time passes.
struct ClockState {
    engine::DateTime firstOpen, endFirstOpen, lastStart, end, lastPurchase, lastCountRepeat, next;
    int duration = 0, repeat = 0;
    bool inFirstOpen = false;
    bool inDuration = false;
};
ClockState& C() {
    static ClockState c;
    return c;
}
engine::StaticReset reset{[] { C() = ClockState{}; }};

const engine::DateTime kNone = engine::DateTime::MinValue();

// The sign goes before the padding, so -5 gives "-05" and 7 gives "07"; longer values keep all
// their digits.
std::string Two(long long v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, v < 0 ? "-%02lld" : "%02lld", v < 0 ? -v : v);
    return buf;
}

}  // namespace

std::optional<DealConditionDto> DealConditionDto::Parse(const std::string& text, const std::string& what, bool strict) {
    if (text.empty()) return std::nullopt;
    // With exceptions turned off, malformed text gives a discarded value, which the next test
    // catches together with valid JSON that is not an object, such as a list.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Error("Zantor: " + what + ": the condition is not a JSON object");
        return std::nullopt;
    }
    Reader in{what};
    DealConditionDto c;
    in.Bool(j, "enable", c.enable, "");
    in.Int(j, "levelToShow", c.levelToShow, "");
    in.Int(j, "durationInHour", c.durationInHour, "");
    in.Int(j, "timeRepeatInHour", c.timeRepeatInHour, "");
    in.Int(j, "position", c.position, "");
    if (const json* list = in.List(j, "dealShow", "")) {
        for (size_t i = 0; i < list->size() && in.ok; ++i) {
            const std::string at = "dealShow[" + std::to_string(i) + "].";
            if (!(*list)[i].is_object()) {
                in.Fail(at, "an object");
                break;
            }
            DealRangePriceDto r;
            in.Int((*list)[i], "dealId", r.dealId, at);
            in.Float((*list)[i], "discountTag", r.discountTag, at);
            in.Float((*list)[i], "minPrice", r.minPrice, at);
            in.Float((*list)[i], "maxPrice", r.maxPrice, at);
            // A range is judged only when its own reads succeeded. With `strict`, 5 to 3 is
            // refused while 5 to 5 passes.
            if (strict && in.ok && r.minPrice > r.maxPrice) in.Fail(at + "minPrice", "at most maxPrice");
            c.dealShow.push_back(r);
        }
    }
    if (!in.ok) return std::nullopt;
    return c;
}

std::optional<DealDetailListDto> DealDetailListDto::Parse(const std::string& text, const std::string& what) {
    if (text.empty()) return std::nullopt;
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Error("Zantor: " + what + ": the pack table is not a JSON object");
        return std::nullopt;
    }
    Reader in{what};
    DealDetailListDto out;
    if (const json* list = in.List(j, "dealList", "")) {
        for (size_t i = 0; i < list->size() && in.ok; ++i) {
            const json& p = (*list)[i];
            const std::string at = "dealList[" + std::to_string(i) + "].";
            if (!p.is_object()) {
                in.Fail(at, "an object");
                break;
            }
            DealDetailDto d;
            in.Int(p, "dealId", d.dealId, at);
            in.Int(p, "coinClaim", d.coinClaim, at);
            in.Int(p, "heartBuffTimeInMin", d.heartBuffTimeInMin, at);
            if (const json* items = in.List(p, "itemList", at)) {
                for (size_t k = 0; k < items->size() && in.ok; ++k) {
                    // The prefix grows with the depth, so the third item of the first pack is
                    // reported under "dealList[0].itemList[2].".
                    const std::string ia = at + "itemList[" + std::to_string(k) + "].";
                    if (!(*items)[k].is_object()) {
                        in.Fail(ia, "an object");
                        break;
                    }
                    ItemDto item;
                    in.Text((*items)[k], "itemName", item.itemName, ia);
                    in.Bool((*items)[k], "isUseBuffTime", item.isUseBuffTime, ia);
                    in.Int((*items)[k], "amount", item.amount, ia);
                    in.Int((*items)[k], "minToBuff", item.minToBuff, ia);
                    d.itemList.push_back(item);
                }
            }
            out.dealList.push_back(std::move(d));
        }
    }
    if (!in.ok) return std::nullopt;
    return out;
}

// With duplicate ids the first pack wins. The pointer leads into `dealList`, so it holds only
// while that list lives unchanged.
const DealDetailDto* DealDetailListDto::Find(int dealId) const {
    for (const DealDetailDto& d : dealList)
        if (d.dealId == dealId) return &d;
    return nullptr;
}

// ---------------------------------------------------------------- clock

engine::DateTime DateTimeManager::Now() { return engine::Clock::Now(); }

std::string DateTimeManager::Format(engine::DateTime t) { return t.ToString(ConstHandler::DateFormat); }

std::optional<engine::DateTime> DateTimeManager::Read(const std::string& key) {
    const std::string text = engine::Prefs::GetString(key, "");
    // The cleared time is a normal stored state meaning "no time", so it is answered without the
    // warning that unreadable text gets.
    if (text.empty() || text == ConstHandler::ClearedTime) return std::nullopt;
    engine::DateTime t;
    if (!engine::DateTime::TryParseExact(text, ConstHandler::DateFormat, t)) {
        engine::Log::Warning("Zantor: " + key + " holds \"" + text + "\", not a date; read as none");
        return std::nullopt;
    }
    return t;
}

void DateTimeManager::Reset() { C() = ClockState{}; }
bool DateTimeManager::IsInFirstOpenDuration() { return C().inFirstOpen; }
bool DateTimeManager::IsInDuration() { return C().inDuration; }

bool DateTimeManager::IsPurchasedInCurrentEvent() { return C().lastPurchase != kNone && C().lastPurchase < C().end; }

// Example with duration 24 and repeat 48: a first open on Monday 10:00 gives a grace until
// Wednesday 10:00. A check on Wednesday 12:00 opens a window until Thursday 12:00, with the next
// due after Friday 12:00. A purchase on Thursday 09:00 closes that window at the next `Init` and
// moves the due time to Saturday 09:00.
void DateTimeManager::Init(int duration, int repeatTime) {
    ClockState& c = C();
    const engine::DateTime now = Now();
    // First-open grace.
    c.endFirstOpen = kNone;
    std::optional<engine::DateTime> first = Read(ConstHandler::FirstOpenGameTime);
    if (!first) {
        first = now;
        engine::Prefs::SetString(ConstHandler::FirstOpenGameTime, Format(now));
        // Clearing the flag with the new date makes an unreadable first-open time start the grace
        // over, even if it had already ended.
        engine::Prefs::SetInt(ConstHandler::IsFirstOpenGameDone, 0);
    }
    c.firstOpen = *first;
    engine::Log::Info("Zantor: 1st Open day: " + Format(c.firstOpen));
    // Computed anew from the current repeat time, so a changed condition also moves the end of a
    // grace still running.
    c.endFirstOpen = c.firstOpen.AddHours(repeatTime);
    if (now > c.endFirstOpen && engine::Prefs::GetInt(ConstHandler::IsFirstOpenGameDone, 0) == 0) {
        engine::Prefs::SetInt(ConstHandler::IsFirstOpenGameDone, 1);
        // The window starts at this check, not at the moment the grace ended, so a player who
        // returns late still gets its full length.
        c.lastStart = now;
        engine::Prefs::SetString(ConstHandler::LastStartEventTime, Format(now));
    }
    // The flag is read again because the block above may just have set it; in that case this same
    // call goes on to open the window.
    if (engine::Prefs::GetInt(ConstHandler::IsFirstOpenGameDone, 0) == 0) {
        c.inFirstOpen = true;
        return;
    }
    c.inFirstOpen = false;
    c.duration = duration;
    c.repeat = repeatTime;
    // The window.
    const std::optional<engine::DateTime> purchase = Read(ConstHandler::LastPurchaseTime);
    c.lastPurchase = purchase.value_or(kNone);
    std::optional<engine::DateTime> start = Read(ConstHandler::LastStartEventTime);
    if (!start) {
        start = now;
        engine::Prefs::SetString(ConstHandler::LastStartEventTime, Format(now));
    }
    c.lastStart = *start;
    c.lastCountRepeat = purchase ? *purchase : c.lastStart;
    c.end = c.lastStart.AddHours(duration);
    c.next = c.lastCountRepeat.AddHours(repeatTime);
    // However many periods have passed, one new window starts now; missed ones are not made up.
    if (now > c.next) {
        // The old purchase must go first. It lies before the new end, so it would count as bought
        // in this window, and the next `Init` would measure the repeat from it again.
        c.lastPurchase = kNone;
        engine::Prefs::SetString(ConstHandler::LastPurchaseTime, ConstHandler::ClearedTime);
        c.lastStart = now;
        engine::Prefs::SetString(ConstHandler::LastStartEventTime, Format(now));
        c.end = now.AddHours(duration);
        c.next = now.AddHours(repeatTime);
    }
    // Both ends are inclusive. A clock set back to before the start closes the window, and a
    // duration below one hour never opens it.
    c.inDuration = !(now < c.lastStart || c.end < now || duration < 1 || IsPurchasedInCurrentEvent());
}

void DateTimeManager::SaveLastPurchaseTime(const std::string& timeInString) {
    engine::Prefs::SetString(ConstHandler::LastPurchaseTime, timeInString.empty() ? Format(Now()) : timeInString);
}

engine::TimeSpan DateTimeManager::GetEventRemainingTimeSpan() {
    if (C().end == kNone) return engine::TimeSpan::Zero();
    return C().end - Now();
}

std::string DateTimeManager::FormatRemaining(engine::TimeSpan span) {
    const long long hours = span.Hours() + 24LL * span.Days();
    return Two(hours) + ":" + Two(span.Minutes()) + ":" + Two(span.Seconds());
}

std::string DateTimeManager::ConvertMinToHourMin(int minutes) {
    if (minutes < 60) return std::to_string(minutes) + "m";
    const int h = minutes / 60, m = minutes % 60;
    return m == 0 ? std::to_string(h) + "h" : std::to_string(h) + "h " + std::to_string(m) + "m";
}

// The first-open keys stay, so a finished grace is not repeated: the next `Init` finds no start
// and opens a window at once.
void DateTimeManager::DeleteSavedData() {
    engine::Prefs::DeleteKey(ConstHandler::LastPurchaseTime);
    engine::Prefs::DeleteKey(ConstHandler::LastStartEventTime);
}

}  // namespace ZantorPlugin
