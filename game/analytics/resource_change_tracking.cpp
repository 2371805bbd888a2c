/*
 * Turns each gain or spend of a resource into analytics events. A flow method first adds the
 * amount to the running totals, then passes the texts, total and balance to TrackEvent. That
 * raises the matching listener event and hands Track a "resource_source" or "resource_sink" event,
 * followed by a general one under EventName. Track sends through the hook set by
 * SetFirebaseChecking, adding the address as it goes out. The record walks split an
 * AnimateResource into single flows in a fixed order.
 */
#include "game/analytics/resource_change_tracking.h"

#include <algorithm>

#include "engine/core/static_reset.h"
#include "game/analytics/firebase_analytics.h"
#include "game/core/config/animate_resource.h"
#include "game/data/game_data.h"
#include "services/analytics/analytics.h"
#include "services/core/service_port.h"

namespace EventTracking {

using game::TrackingParams;

namespace {
// State shared by all the static methods: the address once known, the two hooks and the listener
// lists.
struct FlowState {
    std::string ipAddress;
    std::function<std::string()> getIPAddress;
    std::function<void(std::function<void()>)> checkFirebase;
    engine::Event<std::string, int, std::string, std::string> onSource, onSink;
};
FlowState& S() {
    static FlowState s;
    return s;
}
// Assigning a fresh state drops the cached address, the hooks and the listeners together.
// Afterwards Track sends nothing until SetFirebaseChecking is called again.
engine::StaticReset reset{[] { S() = FlowState{}; }};

// Keeps negative totals and balances out of the events: -3 is reported as 0.
int Clamp(int v) { return std::max(0, v); }
std::string Text(ItemType t) { return ConvertToCorrespondingString(t); }

// Ties one record field to the item it counts. A timed field shares its ItemType with the plain
// one and differs only by isTime, as HeartMinute does with Heart.
struct Step {
    int32_t AnimateResource::*field;
    ItemType type;
    bool isTime;
};
// The order of the rows is the order in which the events of one record are sent. A record field
// without a row here is not reported.
constexpr Step kWalk[] = {
    {&AnimateResource::Coin, ItemType::Coin, false},
    {&AnimateResource::Heart, ItemType::Heart, false},
    {&AnimateResource::HeartMinute, ItemType::Heart, true},
    {&AnimateResource::Lightning, ItemType::Lightning, false},
    {&AnimateResource::LightningMinute, ItemType::Lightning, true},
    {&AnimateResource::Growth, ItemType::Growth, false},
    {&AnimateResource::ExtraTime, ItemType::Extra, false},
    {&AnimateResource::ExtraTimeMinute, ItemType::Extra, true},
    {&AnimateResource::Compass, ItemType::Compass, false},
    {&AnimateResource::Magnet, ItemType::Magnet, false},
    {&AnimateResource::Freeze, ItemType::Freeze, false},
    {&AnimateResource::Shield, ItemType::Shield, false},
};
}  // namespace

engine::Event<std::string, int, std::string, std::string>& ResourceChangeTracking::OnTrackSource() {
    return S().onSource;
}
engine::Event<std::string, int, std::string, std::string>& ResourceChangeTracking::OnTrackSink() { return S().onSink; }

// The hook is not called here but when an event is being sent and no address is cached yet.
void ResourceChangeTracking::SetIpAddress(std::function<std::string()> hook) { S().getIPAddress = std::move(hook); }
// The hook receives the sending job as a callback and decides when, or whether, to run it.
void ResourceChangeTracking::SetFirebaseChecking(std::function<void(std::function<void()>)> hook) {
    S().checkFirebase = std::move(hook);
}

int ResourceChangeTracking::GetAccumulateAmount(ItemType currency, bool isTime) {
    return Clamp(ItemTypeExtensions::GetAccumulateAmount(currency, isTime));
}
int ResourceChangeTracking::GetBalanceAmount(ItemType currency, bool isTime) {
    return Clamp(ItemTypeExtensions::GetBalanceAmount(currency, isTime));
}

std::string ResourceChangeTracking::ToDebugString(const TrackingParams& parameters) {
    std::string out = "{";
    bool first = true;
    for (const auto& [k, v] : parameters) {
        if (!first) out += ",";
        first = false;
        out += k + "=" + game::TrackingText(v);
    }
    return out + "}";
}

// ---- flows ----------------------------------------------------------------------------------------------------

void ResourceChangeTracking::TrackSourceDefault(ItemTypeSource kind, ItemIDSource id, int amount, ItemType currency,
                                                int level, bool isTime) {
    // The total must grow before the event is built, because it is read back for it: a total of 10
    // and an amount of 5 report 15.
    ItemTypeExtensions::IncreaseAccumulateAmount(currency, amount, isTime);
    TrackEvent(FlowSource, ConvertToCorrespondingString(kind), ConvertToCorrespondingString(id), amount,
               ConvertToCorrectType(Text(currency), isTime), level, GetAccumulateAmount(currency, isTime),
               GetBalanceAmount(currency, isTime));
}

void ResourceChangeTracking::TrackSourceIAP(const std::string& productID, int amount, ItemType currency, int level,
                                            bool isTime) {
    ItemTypeExtensions::IncreaseAccumulateAmount(currency, amount, isTime);
    // A store purchase has no ItemIDSource, so the product id takes the place of the item id.
    TrackEvent(FlowSource, "iap", productID, amount, ConvertToCorrectType(Text(currency), isTime), level,
               GetAccumulateAmount(currency, isTime), GetBalanceAmount(currency, isTime));
}

void ResourceChangeTracking::TrackSourceTime(ItemType type, ItemIDSource id, int amount, int level) {
    // Counted in the plain total, not the timed one; only the item type text of the event is given
    // the timed form.
    ItemTypeExtensions::IncreaseAccumulateAmount(type, amount, false);
    // The amount is added to the balance by hand, as if the item had been granted for a moment.
    // Holding 4 with an amount of 1 reports 5, and the matching TrackSinkTime then reports 4.
    TrackEvent(FlowSource, ConvertToCorrectType(Text(type), true), ConvertToCorrespondingString(id), amount, Text(type),
               level, GetAccumulateAmount(type, false), GetBalanceAmount(type, false) + amount);
}

void ResourceChangeTracking::TrackSinkDefault(ItemTypeSink kind, ItemIDSink id, int amount, ItemType currency,
                                              int level) {
    ItemTypeExtensions::IncreaseAccumulateSinkAmount(currency, amount, false);
    // Sink totals are passed on as they are; only the balance goes through Clamp.
    TrackEvent(FlowSink, ConvertToCorrespondingString(kind), ConvertToCorrespondingString(id), amount, Text(currency),
               level, ItemTypeExtensions::GetAccumulateSinkAmount(currency, false), GetBalanceAmount(currency, false));
}

void ResourceChangeTracking::TrackSinkTime(ItemType type, ItemIDSink id, int amount, int level) {
    ItemTypeExtensions::IncreaseAccumulateSinkAmount(type, amount, false);
    TrackEvent(FlowSink, ConvertToCorrectType(Text(type), true), ConvertToCorrespondingString(id), amount, Text(type),
               level, ItemTypeExtensions::GetAccumulateSinkAmount(type, false), GetBalanceAmount(type, false));
}

void ResourceChangeTracking::TrackSinkByCoin(ItemType item, ItemIDSink id, int amount, int level) {
    // What shrinks is the coins, so total and balance are those of Coin, and item merely becomes
    // the item type. The literal "coin" matters, because TrackEvent compares against it.
    ItemTypeExtensions::IncreaseAccumulateSinkAmount(ItemType::Coin, amount, false);
    TrackEvent(FlowSink, Text(item), ConvertToCorrespondingString(id), amount, "coin", level,
               ItemTypeExtensions::GetAccumulateSinkAmount(ItemType::Coin, false),
               GetBalanceAmount(ItemType::Coin, false));
}

void ResourceChangeTracking::TrackSinkUse(ItemIDSink id, ItemType currency, int amount, int level, bool isTime) {
    // isTime selects which total and balance are used, while the currency text stays the plain
    // item name.
    ItemTypeExtensions::IncreaseAccumulateSinkAmount(currency, amount, isTime);
    TrackEvent(FlowSink, "use", ConvertToCorrespondingString(id), amount, Text(currency), level,
               ItemTypeExtensions::GetAccumulateSinkAmount(currency, isTime), GetBalanceAmount(currency, isTime));
}

void ResourceChangeTracking::TrackSinkByHeart(ItemTypeSink kind, ItemIDSink id, int amount, int level, bool isTime) {
    ItemTypeExtensions::IncreaseAccumulateSinkAmount(ItemType::Heart, amount, isTime);
    TrackEvent(FlowSink, ConvertToCorrespondingString(kind), ConvertToCorrespondingString(id), amount, "heart", level,
               ItemTypeExtensions::GetAccumulateSinkAmount(ItemType::Heart, isTime),
               GetBalanceAmount(ItemType::Heart, isTime));
}

void ResourceChangeTracking::TrackSinkCustom(const std::string& itemType, const std::string& itemID, int amount,
                                             const std::string& currency, int level) {
    // Free-form names have no ItemType to count under, so no total is changed and both figures are
    // sent as 0.
    TrackEvent(FlowSink, itemType, itemID, amount, currency, level, 0, 0);
}

// ---- record walks ---------------------------------------------------------------------------------------------

void ResourceChangeTracking::TrackSourceDefaultByTypeSource(const AnimateResource& record, ItemIDSource id,
                                                            ItemTypeSource kind) {
    // Read once, so all events of one record carry the same level.
    int level = game::GameData::GetCurrentDisplayLevel();
    // A record with Coin 100 and HeartMinute 30, the rest zero, gives two flows: 100 of Coin
    // untimed, then 30 of Heart timed. Zero and negative fields are skipped.
    for (const Step& s : kWalk)
        if (record.*s.field > 0) TrackSourceDefault(kind, id, record.*s.field, s.type, level, s.isTime);
}

void ResourceChangeTracking::TrackSourceEvent(const AnimateResource& r, ItemIDSource id) {
    TrackSourceDefaultByTypeSource(r, id, ItemTypeSource::Event);
}
void ResourceChangeTracking::TrackSourceClaim(const AnimateResource& r, ItemIDSource id) {
    TrackSourceDefaultByTypeSource(r, id, ItemTypeSource::Claim);
}
void ResourceChangeTracking::TrackSourceBuy(const AnimateResource& r, ItemIDSource id) {
    TrackSourceDefaultByTypeSource(r, id, ItemTypeSource::Buy);
}
void ResourceChangeTracking::TrackSourceAds(const AnimateResource& r, ItemIDSource id) {
    TrackSourceDefaultByTypeSource(r, id, ItemTypeSource::Ads);
}

void ResourceChangeTracking::TrackSourceIAP(const AnimateResource& record, const std::string& productID) {
    int level = game::GameData::GetCurrentDisplayLevel();
    for (const Step& s : kWalk) {
        // Shields are left out of purchase tracking, although the default walk does report them.
        if (s.type == ItemType::Shield) continue;
        if (record.*s.field > 0) TrackSourceIAP(productID, record.*s.field, s.type, level, s.isTime);
    }
}

// ---- events ---------------------------------------------------------------------------------------------------

void ResourceChangeTracking::TrackEvent(const std::string& flowType, const std::string& itemType,
                                        const std::string& itemID, int amount, const std::string& currency, int level,
                                        int accAmount, int balanceAmount) {
    // Stays empty for a flow type that is neither sink nor source. Such a flow reaches no listener
    // and skips the first event, but the general event below is still sent.
    std::string first;
    if (flowType == FlowSink) {
        // Listeners see every coin spend as "coin_purchase", while the analytics events keep the
        // real item type. For a magnet bought with 100 coins, they get "coin", 100 and
        // "coin_purchase", and the item type names the magnet only in the events.
        S().onSink.Raise(currency, amount, currency == "coin" ? std::string("coin_purchase") : itemType, itemID);
        first = "resource_sink";
    } else if (flowType == FlowSource) {
        S().onSource.Raise(currency, amount, itemType, itemID);
        first = "resource_source";
    }
    if (!first.empty()) {
        TrackingParams p;
        // Ten entries are appended here and Track adds "ip" as the eleventh.
        p.reserve(11);
        p.Append("play_mode", std::string("Normal"));
        p.Append("level", static_cast<int32_t>(level));
        p.Append("name", currency);
        p.Append("amount", static_cast<int32_t>(amount));
        // Mind the names: "balance" carries the accumulated total, while the amount currently held
        // goes out as "balanced_amount".
        p.Append("balance", static_cast<int32_t>(accAmount));
        p.Append("item", itemID);
        p.Append("item_type", itemType);
        p.Append("flowType", flowType);
        p.Append("balanced_amount", static_cast<int32_t>(balanceAmount));
        p.Append("booster", std::string("None"));
        Track(first, std::move(p));
    }
    TrackingParams c;
    // Eight entries plus the "ip" that Track adds.
    c.reserve(9);
    c.Append("flowType", flowType);
    c.Append("itemType", itemType);
    c.Append("itemID", itemID);
    c.Append("amount", static_cast<int32_t>(amount));
    c.Append("currency", currency);
    c.Append("level", static_cast<int32_t>(level));
    c.Append("acc_amount", static_cast<int32_t>(accAmount));
    c.Append("balanced_amount", static_cast<int32_t>(balanceAmount));
    Track(EventName, std::move(c));
}

void ResourceChangeTracking::Track(const std::string& eventName, TrackingParams parameters) {
    // Without the hook the event is dropped, not queued. The totals have already grown and the
    // listeners have already been told by then.
    if (!S().checkFirebase) return;
    // The job may run after this call has returned, so it owns its copy of the name and
    // parameters. It is mutable because "ip" is still written into them.
    S().checkFirebase([eventName, parameters = std::move(parameters)]() mutable {
        // The address is fetched until a non-empty one arrives and then reused until the reset. An
        // empty answer is not kept as final, so the next event asks again.
        if (S().ipAddress.empty() && S().getIPAddress) S().ipAddress = S().getIPAddress();
        // Every flow carries "ip"; its value only with the player's consent to identifiers (empty before it).
        parameters.Set("ip", game::FirebaseAnalytics::HasIdentifierConsent() ? S().ipAddress : std::string());
        std::vector<services::Parameter> converted;
        converted.reserve(parameters.size());
        for (const auto& [key, value] : parameters)
            converted.push_back({key, game::FirebaseAnalytics::ParseParameter(value)});
        services::ServicePort<services::IAnalytics>::Get().LogEvent(eventName, converted);
    });
}

}  // namespace EventTracking
