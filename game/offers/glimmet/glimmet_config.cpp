/*
 * Turns the offer's two JSON texts into structs and keeps the clock that decides whether the offer
 * may show. Both `Parse` methods read through a `Reader` that collects failures, so a failure
 * anywhere gives none. The clock's methods share one static `ClockState`: `Init` loads the stored
 * purchase, sets the window, forgets a purchase outside it and then fixes `inDuration`, which
 * `IsInDuration` answers until the next `Init` or reset. The minimum date stands for an unset
 * start, end or purchase.
 */
#include "game/offers/glimmet/glimmet_config.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "game/offers/offer_json.h"

namespace GlimmetPlugin {

namespace {

using nlohmann::json;

struct Reader : OfferPlugins::JsonFields {
    explicit Reader(std::string w) : OfferPlugins::JsonFields{"Glimmet: ", std::move(w)} {}
};

struct ClockState {
    engine::DateTime start = engine::DateTime::MinValue();
    engine::DateTime end = engine::DateTime::MinValue();
    engine::DateTime lastPurchase = engine::DateTime::MinValue();
    bool inDuration = false;
};
// Built at the first call, so it does not depend on the order of static initialisation.
ClockState& C() {
    static ClockState c;
    return c;
}
engine::StaticReset reset{[] { C() = ClockState{}; }};

bool IsNone(engine::DateTime t) { return t == engine::DateTime::MinValue(); }

// An empty text answers none without a log. The third argument of `json::parse` turns exceptions
// off: bad syntax comes back as a discarded value, tested here together with valid JSON that is no
// object, such as a list.
std::optional<json> ReadObject(const std::string& text, const std::string& what) {
    if (text.empty()) return std::nullopt;
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Error("Glimmet: " + what + ": the text is not a JSON object");
        return std::nullopt;
    }
    return j;
}

}  // namespace

// The order must match `Index`, since `Parse` uses one number both for the name and for the place
// in `items`. An index outside 0 to 5 answers an empty text, not null.
const char* PackDetailDto::Name(int i) {
    static const char* const kNames[kCount] = {"magnet", "undo", "freeze", "lightning", "extraTime", "superFan"};
    return i >= 0 && i < kCount ? kNames[i] : "";
}

// Counts the items present, whatever their amount: a magnet of amount 0 and a freeze give 2.
int PackDetailDto::Count() const {
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const auto& i) { return i.has_value(); }));
}

std::optional<PackDesignListDto> PackDesignListDto::Parse(const std::string& text, const std::string& what) {
    const std::optional<json> j = ReadObject(text, what);
    if (!j) return std::nullopt;
    Reader in{what};
    PackDesignListDto out;
    if (const json* list = in.List(*j, "glimmetPackList", "")) {
        for (size_t i = 0; i < list->size() && in.ok; ++i) {
            const json& p = (*list)[i];
            const std::string at = "glimmetPackList[" + std::to_string(i) + "].";
            if (!p.is_object()) {
                in.Fail(at, "an object");
                break;
            }
            PackDto pack;
            in.Int(p, "packId", pack.packId, at);
            in.Text(p, "customKey", pack.customKey, at);
            in.Int(p, "heartBuffTime", pack.heartBuffTime, at);
            in.Int(p, "coinAdd", pack.coinAdd, at);
            in.Bool(p, "isCustomizable", pack.isCustomizable, at);
            in.Bool(p, "isBought", pack.isBought, at);
            if (const json* detail = in.Object(p, "packDetail", at))
                for (int k = 0; k < PackDetailDto::kCount && in.ok; ++k) {
                    const std::string ia = at + "packDetail.";
                    const json* item = in.Object(*detail, PackDetailDto::Name(k), ia);
                    // An item without an object stays an empty optional, which `PickState::Tap`
                    // refuses as not held by the pack.
                    if (!item) continue;
                    ItemDto d;
                    const std::string ib = ia + PackDetailDto::Name(k) + ".";
                    in.Bool(*item, "isUseBuffTime", d.isUseBuffTime, ib);
                    in.Int(*item, "amount", d.amount, ib);
                    in.Int(*item, "minToBuff", d.minToBuff, ib);
                    pack.packDetail[k] = d;
                }
            // The game has neither an undo nor a super fan booster: those items are never offered.
            for (int k : {static_cast<int>(PackDetailDto::Undo), static_cast<int>(PackDetailDto::SuperFan)})
                if (pack.packDetail[k]) {
                    engine::Log::Warning("Glimmet: " + what + ": pack " + std::to_string(pack.packId) + " offers " +
                                         PackDetailDto::Name(k) + ", which the game cannot grant; left out of it");
                    pack.packDetail[k].reset();
                }
            out.glimmetPackList.push_back(std::move(pack));
        }
    }
    if (!in.ok) return std::nullopt;
    return out;
}

// The id alone is no key, as a customizable and a fixed pack may share it. Of duplicates in one
// set the first wins. The pointer leads into `glimmetPackList` and is lost when that list is
// changed or replaced.
const PackDto* PackDesignListDto::Find(int packId, bool isCustomizable) const {
    for (const PackDto& p : glimmetPackList)
        if (p.packId == packId && p.isCustomizable == isCustomizable) return &p;
    return nullptr;
}

std::optional<GlimmetEventConfig> GlimmetEventConfig::Parse(const std::string& text, const std::string& what) {
    const std::optional<json> j = ReadObject(text, what);
    if (!j) return std::nullopt;
    Reader in{what};
    GlimmetEventConfig c;
    if (!c.DefaultEventConfig::FromJson(*j)) in.Fail("the schedule (enable, startDate, endDate, loop)", "valid");
    if (const json* cond = in.Object(*j, "conditionList", "")) {
        in.Int(*cond, "levelToShow", c.conditionList.levelToShow, "conditionList.");
        in.Int(*cond, "position", c.conditionList.position, "conditionList.");
        in.Bool(*cond, "isCustomizable", c.conditionList.isCustomizable, "conditionList.");
    }
    if (const json* list = in.List(*j, "comboList", "")) {
        for (size_t i = 0; i < list->size() && in.ok; ++i) {
            const json& o = (*list)[i];
            const std::string at = "comboList[" + std::to_string(i) + "].";
            if (!o.is_object()) {
                in.Fail(at, "an object");
                break;
            }
            ComboDto combo;
            in.Int(o, "comboId", combo.comboId, at);
            in.Text(o, "comboName", combo.comboName, at);
            in.Float(o, "minPrice", combo.minPrice, at);
            in.Float(o, "maxPrice", combo.maxPrice, at);
            in.Int(o, "firstPackId", combo.firstPackId, at);
            in.Int(o, "secondPackId", combo.secondPackId, at);
            in.Int(o, "thirdPackId", combo.thirdPackId, at);
            // Compared only after a good read, as a failed one can leave defaults in `combo`.
            // Equal prices pass: 5 to 5 holds just the price 5.
            if (in.ok && combo.minPrice > combo.maxPrice) in.Fail(at + "minPrice", "at most maxPrice");
            c.comboList.push_back(std::move(combo));
        }
    }
    if (in.ok && !c.IsValid()) in.Fail("the schedule", "valid");
    if (!in.ok) return std::nullopt;
    return c;
}

// A negative price counts as 0. With combos 0 to 5 and 5 to 10, a price of 5 gives the first; a
// price in a gap between combos gives null.
const ComboDto* GlimmetEventConfig::ComboFor(float lastPrice) const {
    const float p = std::clamp(lastPrice, 0.0f, 2147483647.0f);
    for (const ComboDto& c : comboList)
        if (c.minPrice <= p && p <= c.maxPrice) return &c;
    return nullptr;
}

// ---------------------------------------------------------------- clock

engine::DateTime DateTimeManager::Now() { return engine::Clock::Now(); }
// Clears the memory only: the stored purchase time stays and the next `Init` reads it back.
void DateTimeManager::Reset() { C() = ClockState{}; }
bool DateTimeManager::IsInDuration() { return C().inDuration; }

// Both edges are strict. In a window from day 1 to day 8, a purchase on day 3 lies 5 days before
// the end and 2 days after the start, so it counts; one on day 0 is -1 day from the start and does
// not.
bool DateTimeManager::IsPurchasedInCurrentEvent() {
    const ClockState& c = C();
    if (IsNone(c.lastPurchase)) return false;
    return (c.end - c.lastPurchase).Ticks() > 0 && (c.lastPurchase - c.start).Ticks() > 0;
}

void DateTimeManager::Init(std::optional<engine::DateTime> startDate, std::optional<engine::DateTime> endDate) {
    ClockState& c = C();
    // Loaded before the reset check below, which compares the stored purchase with the new window.
    c.lastPurchase = LoadLastPurchaseTime();
    if (startDate) c.start = *startDate;
    if (endDate) c.end = *endDate;
    CheckResetWhenEventEnd();
    const engine::DateTime now = Now();
    const bool before = now < c.start, after = c.end < now;
    // Needs both dates from this call: a date kept from before still bounds the window but cannot
    // open it. A `now` equal to either date is inside.
    c.inDuration = !before && !after && startDate && endDate && !IsPurchasedInCurrentEvent();
}

// Without an end nothing is judged and the purchase is kept. A purchase from an earlier season
// lies before the new start and is forgotten.
void DateTimeManager::CheckResetWhenEventEnd() {
    if (!IsNone(C().lastPurchase) && !IsNone(C().end) && !IsPurchasedInCurrentEvent()) ResetDateTimeParameter();
}

// Clears both the memory and the stored text; with the memory alone, the next `Init` would load
// the old purchase again.
void DateTimeManager::ResetDateTimeParameter() {
    C().lastPurchase = engine::DateTime::MinValue();
    engine::Prefs::SetString(ConstHandler::LastPurchaseTime, ConstHandler::ClearedTime);
}

// Writes the stored text only; the clock in memory, and so `IsInDuration`, follows at the next
// `Init`. A given text is stored as it is and must be in `DateTimeFormat` to be read back.
void DateTimeManager::SaveLastPurchaseTime(const std::string& timeInString) {
    engine::Prefs::SetString(ConstHandler::LastPurchaseTime,
                             timeInString.empty() ? Now().ToString(ConstHandler::DateTimeFormat) : timeInString);
}

engine::DateTime DateTimeManager::LoadLastPurchaseTime() {
    const std::string text = engine::Prefs::GetString(ConstHandler::LastPurchaseTime, "");
    // Tested before parsing, so a forgotten purchase and one never saved both read as none without
    // a warning.
    if (text.empty() || text == ConstHandler::ClearedTime) return engine::DateTime::MinValue();
    engine::DateTime t;
    if (!engine::DateTime::TryParseExact(text, ConstHandler::DateTimeFormat, t)) {
        engine::Log::Warning(std::string("Glimmet: ") + ConstHandler::LastPurchaseTime + " holds \"" + text +
                             "\", not a date; read as no purchase");
        return engine::DateTime::MinValue();
    }
    return t;
}

// Zero for an unset end keeps `GetEventRemainingTimeString` from taking it for an end that has
// passed.
engine::TimeSpan DateTimeManager::GetEventRemainingTimeSpan() {
    if (IsNone(C().end)) return engine::TimeSpan::Zero();
    return C().end - Now();
}

// Takes the span's parts, not its totals, and drops the seconds: 26 hours, 5 minutes and 40
// seconds give "1d 2h 5m".
std::string DateTimeManager::FormatRemaining(engine::TimeSpan span) {
    return std::to_string(span.Days()) + "d " + std::to_string(span.Hours()) + "h " + std::to_string(span.Minutes()) +
           "m";
}

void DateTimeManager::DeleteSavedData() { engine::Prefs::DeleteKey(ConstHandler::LastPurchaseTime); }

// 90 gives 90 / 60 = 1 and 90 % 60 = 30, so "1h 30m". Hours are not turned into days, and exactly
// 60 gives "1h 0m".
std::string TimeHeartConverter(int minutes) {
    if (minutes < 60) return std::to_string(minutes) + "m";
    return std::to_string(minutes / 60) + "h " + std::to_string(minutes % 60) + "m";
}

}  // namespace GlimmetPlugin
