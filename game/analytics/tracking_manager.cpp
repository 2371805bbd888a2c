/*
 * Sends named events to the registered back ends and handles conversion data and purchase revenue.
 * The static send methods find the manager through I() and pass its lists to SendTo, which
 * isolates each back end's failure. The back-end lists and the attribution id belong to the
 * manager object, while the limited event names, the conversion data and its notifications sit in
 * one static state that needs no manager. Start connects resource tracking to the address detector
 * and the Firebase readiness check; until then those flows are not sent.
 */
#include "game/analytics/tracking_manager.h"

#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "game/analytics/appsflyer_analytics.h"
#include "game/analytics/firebase_analytics.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/ip_detector.h"
#include "game/analytics/resource_change_tracking.h"
#include "game/core/services/firebase_instance.h"
#include "game/data/game_data.h"
#include "services/analytics/analytics.h"
#include "services/core/service_port.h"

namespace game {
namespace {

// Kept apart from the manager so that conversion data or the limited list can be set when no
// manager exists, and outlives the one in the scene.
struct ManagerState {
    std::map<std::string, bool> limitedEventList;
    bool conversionDataSuccess = false;
    bool conversionDataFail = false;
    std::optional<TrackingParams> conversionData;
    engine::Event<> onFirstTime, onFail, onSuccess;
};
// Built on first use, so callers do not depend on the initialisation order of statics.
ManagerState& S() {
    static ManagerState s;
    return s;
}
// Puts the static state back to its starting values. The purchase context consists of separate
// class statics and is cleared one by one; a new static needs its own line here or it keeps its
// old value.
engine::StaticReset reset{[] {
    S() = ManagerState{};
    TrackingManager::IAPSource.clear();
    TrackingManager::IAPPlacement.clear();
    TrackingManager::IAPBundleName.clear();
    TrackingManager::IAPStoreId.clear();
    TrackingManager::IAPProductName.clear();
    TrackingManager::ShouldTrackIAP = false;
}};

// Only these keys are copied from the conversion data; other entries are ignored.
constexpr const char* kConversionKeys[] = {"adset_id", "media_source", "af_siteid",   "install_time",
                                           "campaign", "adgroup_id",   "campaign_id", "adset"};

// Strings are returned without the quotes that dump() would add, and booleans as "True" or "False"
// where dump() would write lower case. Null becomes empty text, and a number such as 12 becomes
// "12".
std::string JsonText(const nlohmann::json& v) {
    if (v.is_null()) return {};
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    return v.dump();
}

}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------------------------

void TrackingManager::Awake() {
    IPDetector::Instance().RequestIP(*this);
    appsflyerId_.reset();
    // Virtual, so a derived manager can register a different set of back ends.
    InitTracking();
}

void TrackingManager::Start() {
    // The hook asks the detector each time it runs, so an address that arrives after Start is
    // still picked up.
    EventTracking::ResourceChangeTracking::SetIpAddress([] { return IPDetector::Instance().GetIPAddress(); });
    EventTracking::ResourceChangeTracking::SetFirebaseChecking(
        [](std::function<void()> callback) { FirebaseInstance::CheckAndTryInit(std::move(callback)); });
}

void TrackingManager::OnDestroy() {
    // Clears the shared pointer only if it refers to this object; destroying another manager
    // leaves the current one registered.
    if (s_instance.get() == this) s_instance = nullptr;
}

void TrackingManager::OnApplicationPause(bool paused) {
    for (IAnalytic* a : analytics_) a->ApplicationOnPause(paused);
}

void TrackingManager::InitTracking() {
    auto firebase = std::make_unique<FirebaseAnalytics>();
    // The raw pointer is taken first because the move below empties the unique_ptr. The back end
    // is therefore already listed when Init runs.
    FirebaseAnalytics* raw = firebase.get();
    AddAnalytic(std::move(firebase));
    raw->Init({});
}

void TrackingManager::AddAnalytic(std::unique_ptr<IAnalytic> analytic) {
    // The list holds a plain pointer for sending and owned_ holds the ownership. Moving the
    // unique_ptr does not move the object, so the listed pointer stays valid.
    analytics_.push_back(analytic.get());
    owned_.push_back(std::move(analytic));
}

void TrackingManager::AddLimitedAnalytic(std::unique_ptr<IAnalytic> analytic) {
    limited_.push_back(analytic.get());
    owned_.push_back(std::move(analytic));
}

// Takes the back end off both lists but does not destroy it: an owned one lives on in owned_, so
// it can remove itself in the middle of its own TrackEvent.
void TrackingManager::RemoveAnalytic(IAnalytic* analytic) {
    std::erase(analytics_, analytic);
    std::erase(limited_, analytic);
}

// ---- sending --------------------------------------------------------------------------------------------------

void TrackingManager::SendTo(const std::vector<IAnalytic*>& backEnds, const std::string& eventName,
                             TrackingParams& parameters) {
    // A copy of the list: a back end may remove itself while sending.
    const std::vector<IAnalytic*> list = backEnds;
    for (IAnalytic* a : list) {
        // The try block is inside the loop, so a throw costs one back end the event and the next
        // still gets it.
        try {
            a->TrackEvent(eventName, parameters);
        } catch (const std::exception& e) {
            engine::Log::Error("TrackingManager: back end failed on " + eventName + ": " + e.what());
        } catch (...) {
            engine::Log::Error("TrackingManager: back end failed on " + eventName);
        }
    }
}

void TrackingManager::TrackEvent(const std::string& eventName, TrackingParams& parameters) {
    TrackingManager* m = I();
    if (!m) return;
    // The presence of the name decides; the mapped bool is not read. This send comes before the id
    // is set, so limited back ends get the dictionary without an "appsflyer_id" added here.
    if (S().limitedEventList.count(eventName)) m->SendTo(m->limited_, eventName, parameters);
    // Writes into the caller's dictionary, so the id is still there after the call returns.
    if (m->appsflyerId_ && FirebaseAnalytics::HasIdentifierConsent()) parameters.Set("appsflyer_id", *m->appsflyerId_);
    m->SendTo(m->analytics_, eventName, parameters);
}

void TrackingManager::TrackEvent(const std::string& eventName, TrackingParams&& parameters) {
    // A named rvalue reference is an lvalue, so this calls the overload above and not itself.
    TrackEvent(eventName, parameters);
}

void TrackingManager::TrackEvent(const std::string& eventName, const std::string& key, const std::string& value) {
    TrackingParams p{{key, value}};
    TrackEvent(eventName, p);
}

void TrackingManager::TrackLimitedEvent(const std::string& eventName, TrackingParams& parameters) {
    if (TrackingManager* m = I()) m->SendTo(m->limited_, eventName, parameters);
}

void TrackingManager::TrackLimitedEvent(const std::string& eventName) {
    TrackingManager* m = I();
    if (!m) return;
    // Has its own loop because SendTo needs a dictionary and this form calls the back ends'
    // name-only TrackEvent. The list is copied for the same reason as in SendTo.
    const std::vector<IAnalytic*> list = m->limited_;
    for (IAnalytic* a : list) {
        try {
            a->TrackEvent(eventName);
        } catch (const std::exception& e) {
            engine::Log::Error("TrackingManager: back end failed on " + eventName + ": " + e.what());
        }
    }
}

void TrackingManager::TrackEventFirebaseAndAppsflyer(const std::string& eventName, TrackingParams parameters) {
    // Both calls share one local copy, so an "appsflyer_id" set by the first also reaches the
    // limited back ends in the second, while the caller's dictionary stays unchanged.
    TrackEvent(eventName, parameters);
    TrackLimitedEvent(eventName, parameters);
}

void TrackingManager::SetLimitedEventList(std::map<std::string, bool> events) {
    // Replaces the whole list; names from an earlier call are not kept.
    S().limitedEventList = std::move(events);
}
const std::map<std::string, bool>& TrackingManager::LimitedEventList() { return S().limitedEventList; }

// ---- attribution ----------------------------------------------------------------------------------------------

void TrackingManager::InitAppsFlyerAnalytic(const std::string& appsflyerKey, const std::string& iosAppId) {
    engine::GameObject* child = engine::GameObject::Create("AppsflyerAnalytic", gameObject()->transform());
    auto* analytic = child->AddComponent<AppsFlyerAnalytics>();
    // The component belongs to the child object, so it is listed by pointer and not put into
    // owned_, which would delete it a second time.
    limited_.push_back(analytic);
    analytic->Init({appsflyerKey, iosAppId});
    // Stays empty if initialisation failed, and TrackEvent then adds no "appsflyer_id".
    appsflyerId_ = analytic->InitSuccess() ? analytic->UDID() : std::nullopt;
}

void TrackingManager::SetConversionDataGetSuccess(const std::optional<std::string>& source,
                                                  const std::optional<std::map<std::string, nlohmann::json>>& data) {
    // A missing source, missing data or an empty map changes nothing and raises nothing.
    if (!source || !data || data->empty()) return;
    auto& analytics = services::ServicePort<services::IAnalytics>::Get();
    TrackingParams dictionary;
    for (const char* key : kConversionKeys) {
        auto it = data->find(key);
        if (it == data->end()) continue;
        std::string text = JsonText(it->second);
        dictionary.Set(key, text);
        analytics.SetUserProperty(key, text);
    }
    // Stored before the notifications, so a handler can read it through ConversionDataDictionary.
    S().conversionData = dictionary;
    // The data may hold none of the wanted keys. The dictionary is then empty, the first-open mark
    // stays for a later run, and the ordinary success event is raised.
    if (GameData::IsTvkFirstOpen() && !dictionary.empty()) {
        engine::Log::Info("TrackingManager: first open with conversion data");
        FirebaseAnalytics::Track("tvk_first_open", *S().conversionData);
        GameData::SetNotTvkFirstOpen();
        S().onFirstTime.Raise();
    } else {
        S().onSuccess.Raise();
    }
    S().conversionDataSuccess = true;
}

void TrackingManager::SetConversionDataGetFail(const std::optional<std::string>& source) {
    engine::Log::Warning("TrackingManager: conversion data failed");
    // Raised even without a source, whereas the failure flag needs one.
    S().onFail.Raise();
    if (source) S().conversionDataFail = true;
}

std::string TrackingManager::FormatRevenue(double price) {
    // Round in decimal, as the store's decimal price would be: fixed text with ten decimals, then ties to even.
    char buf[64];
    // Works on the absolute value as text; the sign returns after rounding. Ten decimals hide
    // binary noise, so 1.234565 appears as "1.2345650000" and is seen as an exact tie.
    std::snprintf(buf, sizeof buf, "%.10f", std::fabs(price));
    std::string text = buf;
    size_t dot = text.find('.');
    std::string whole = text.substr(0, dot), frac = text.substr(dot + 1);
    // Splits the decimals into the five that stay and the five that decide the rounding.
    std::string kept = frac.substr(0, 5), rest = frac.substr(5);
    bool up = false;
    if (rest[0] > '5')
        up = true;
    else if (rest[0] == '5') {
        // A 5 followed by another non-zero digit is above the tie and rounds up. On an exact tie
        // the last kept digit must become even: 1.234565 gives 1.23456, but 1.234575 gives
        // 1.23458.
        bool beyond = rest.find_first_not_of('0', 1) != std::string::npos;
        up = beyond || ((kept.back() - '0') % 2 == 1);
    }
    std::string digits = whole + kept;
    if (up) {
        // Carries through trailing nines. For 9.999996 the digits "999999" turn into "000000", and
        // the 1 put in front makes "1000000", which is 10 after the division.
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[static_cast<size_t>(i)];
    }
    // The digits were joined without the point, so dividing by 100000 puts the five decimals back.
    double rounded = std::stod(digits) / 100000.0;
    if (price < 0) rounded = -rounded;
    // Float precision shows in large prices: 1234567.89 comes out as "1234567.875".
    float asFloat = static_cast<float>(rounded);
    std::snprintf(buf, sizeof buf, "%.5f", static_cast<double>(asFloat));
    std::string out = buf;
    while (!out.empty() && out.back() == '0') out.pop_back();
    // Trimming zeros stops at the point, so "10.00000" becomes "10." and then "10"; zeros of the
    // whole part are kept.
    if (!out.empty() && out.back() == '.') out.pop_back();
    // A tiny negative price such as -0.000001 rounds to negative zero, which would print with its
    // sign.
    if (out == "-0") out = "0";
    return out;
}

void TrackingManager::TrackIAPAppsflyer(const PurchasedProduct& purchase) {
    if (!ShouldTrackIAP) return;
    // Lowered before the sends, so a nested call or a throw further down cannot report the
    // purchase again. It has to be raised anew for each purchase.
    ShouldTrackIAP = false;
    auto& attribution = services::ServicePort<services::IAttribution>::Get();
    attribution.SendEvent("af_purchase", {{"af_currency", purchase.isoCurrencyCode},
                                          {"af_revenue", FormatRevenue(purchase.localizedPrice)},
                                          {"af_quantity", "1"}});
    attribution.SendEvent("x_purchase", {});
    GameEventLog::InAppPurchaseEvent(purchase.localizedTitle, purchase.storeId,
                                     static_cast<float>(purchase.localizedPrice), purchase.isoCurrencyCode,
                                     static_cast<float>(purchase.localizedPrice));
}

// ---- small events ---------------------------------------------------------------------------------------------

void TrackingManager::TrackBuySpecialOffer(bool isFullScreen, int offerType) {
    // Full-screen offer 3 gives "FULLSCREEN_3": sent once as the value of "offer_type" and once
    // inside the event name "BUY_SPECIAL_FULLSCREEN_3".
    std::string kind = std::string(isFullScreen ? "FULLSCREEN_" : "NORMAL_") + std::to_string(offerType);
    TrackEvent("BUY_SPECIAL", "offer_type", kind);
    TrackEvent("BUY_SPECIAL_" + kind);
}

void TrackingManager::TrackClickButton(const std::string& buttonName) { TrackEvent("BUTTON_TAP", "name", buttonName); }

void TrackingManager::TrackPlaySpecialLevel(int index) {
    TrackEvent("PLAY_SPECIAL_LEVEL", TrackingParams{{"index", static_cast<int32_t>(index)}});
}

void TrackingManager::TrackSkipSpecialLevel(int index) {
    TrackEvent("SKIP_SPECIAL_LEVEL", TrackingParams{{"index", static_cast<int32_t>(index)}});
}

// ---- conversion data ------------------------------------------------------------------------------------------

bool TrackingManager::ConversionDataSuccess() { return S().conversionDataSuccess; }
bool TrackingManager::ConversionDataFail() { return S().conversionDataFail; }
// Points into the shared state, so data accepted later changes the dictionary behind a pointer the
// caller has kept. Copy it to hold on to the values.
const TrackingParams* TrackingManager::ConversionDataDictionary() {
    return S().conversionData ? &*S().conversionData : nullptr;
}
engine::Event<>& TrackingManager::OnFirstTimeGetConversionDataSuccess() { return S().onFirstTime; }
engine::Event<>& TrackingManager::OnGetConversionFail() { return S().onFail; }
engine::Event<>& TrackingManager::OnGetConversionSuccess() { return S().onSuccess; }

}  // namespace game
