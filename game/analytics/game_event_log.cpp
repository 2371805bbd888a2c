/*
 * Builds the parameters of the game's analytics events and sends them, either by `Direct` to the
 * analytics service or through `TrackingManager`. Level operations also raise events for other
 * listeners. Store operations hand placement, bundle and product on through `TrackingManager`
 * statics, so a purchase outcome reports what the earlier show and click stored. Ad operations are
 * handlers that `Init` subscribes to `AdsManager`; they share a timer that runs from the ready
 * call to the close. `Guarded` keeps a failure in the operations it wraps from reaching the
 * caller.
 */
#include "game/analytics/game_event_log.h"

#include <charconv>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/net/reachability.h"
#include "game/analytics/firebase_analytics.h"
#include "game/analytics/screen_state_port.h"
#include "game/analytics/tracking_manager.h"
#include "game/data/booster_type_extensions.h"
#include "game/data/game_data.h"
#include "services/core/service_port.h"

namespace game {

using services::AdKind;

namespace {

struct CatalogueState {
    // Holds the clock reading, in seconds since start-up, of the last ready call, not a length of
    // time; `TrackAdCompleted` subtracts it from the present reading.
    float adDuration = 0;
    // Set when an ad is displayed and cleared by the next ready call, so a close without a display
    // in between reports 0.
    bool ableToCalculateAdShowDuration = false;
    bool initialised = false;
    engine::Event<std::string, std::string, std::string> onLevelStart;
    engine::Event<std::string, std::string, std::string, std::string> onLevelFailed;
    engine::Event<std::string, std::string, std::string, int> onLevelCompleted;
};
CatalogueState& S() {
    static CatalogueState s;
    return s;
}
engine::StaticReset reset{[] {
    // Replacing the state drops the listeners of the three level events and clears `initialised`,
    // so `Init` has to run again before ad events are tracked.
    S() = CatalogueState{};
    GameEventLog::TimeToComplete = 0;
    GameEventLog::sessionFlag = true;
    GameEventLog::StoreIdOf = nullptr;
    GameEventLog::ViewManagerExists = nullptr;
    GameEventLog::IsInGameView = nullptr;
}};

// The stored level counts from 0 and the reported one from 1, so index 4 goes out as 5.
int32_t Level() { return static_cast<int32_t>(GameData::GetCurrentLevel() + 1); }
// Seconds with the fraction dropped toward zero.
int32_t Seconds(float s) { return static_cast<int32_t>(s); }

void Direct(const std::string& name, TrackingParams& p) { FirebaseAnalytics::Track(name, p); }
// Takes parameter lists built in place. `p` has a name and so is an lvalue, which lets it bind to
// the non-const reference that `Track` needs to add identifiers.
void Direct(const std::string& name, TrackingParams&& p) { FirebaseAnalytics::Track(name, p); }

std::string LevelName() { return "Level_" + std::to_string(Level()); }

// Runs `build` and logs a failure instead of passing it on.
template <typename F>
void Guarded(const char* operation, F&& build) {
    // The failure ends here, but whatever `build` did before it threw stays done, such as statics
    // already written or an event already sent.
    try {
        build();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GameEventLog: ") + operation + " failed: " + e.what());
    } catch (...) {
        engine::Log::Error(std::string("GameEventLog: ") + operation + " failed");
    }
}

std::string StoreId(const std::string& productKey) {
    // With no resolver set, the product key itself serves as the store id.
    return GameEventLog::StoreIdOf ? GameEventLog::StoreIdOf(productKey) : productKey;
}

std::string MediationType(int provider, const char* otherwise = "is") {
    // `otherwise` is the text for all other providers; `TrackAdRequestSuccess` passes an empty one
    // in place of "is".
    return provider == services::AdProvider::SecondMediation ? "max" : otherwise;
}

bool NoViewManager() {
    // The hook takes precedence over the port when it is set, and the port is then not asked at
    // all.
    if (GameEventLog::ViewManagerExists) return !GameEventLog::ViewManagerExists();
    return !ScreenStatePort::Get().ViewManagerExists();
}

// The failure/end parameters shared by the level operations, up to "reason".
void LevelCore(TrackingParams& p, float playingTime, float remainingTime, int totalGoalAchieved,
               const std::string& failReason) {
    // These six parameters count towards the callers' `reserve` sizes: level_fail adds 4 of its
    // own for 10, level_continue 6 for 12, level_end 7 for 13. A parameter added here should raise
    // all three.
    p.Append("level", Level());
    p.Append("playing_time", Seconds(playingTime));
    p.Append("remaining_time", Seconds(remainingTime));
    p.Append("total_goals_achieved", static_cast<int32_t>(totalGoalAchieved));
    p.Append("fail_reason", failReason);
    // The same text goes out under two keys, so a change to one has to be made to the other to
    // keep them equal.
    p.Append("reason", failReason);
}

std::string Shortest(float v) {
    char buf[32];
    // Without a precision `to_chars` writes the shortest text that reads back as the same float,
    // so 40.0 becomes "40" and not "40.000000". It writes no terminator, hence the length taken
    // from `r.ptr`.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

engine::Event<std::string, std::string, std::string>& GameEventLog::OnLevelStart() { return S().onLevelStart; }
engine::Event<std::string, std::string, std::string, std::string>& GameEventLog::OnLevelFailed() {
    return S().onLevelFailed;
}
engine::Event<std::string, std::string, std::string, int>& GameEventLog::OnLevelCompleted() {
    return S().onLevelCompleted;
}

// ---- text forms -----------------------------------------------------------------------------------------------

std::string GameEventLog::GetParamValueForPlacement(LevelStartPlacement placement) {
    switch (placement) {
        case LevelStartPlacement::Fail:
        case LevelStartPlacement::Tutorial:
        case LevelStartPlacement::Next:
            return "main_gameplay";
        case LevelStartPlacement::Home:
            return "home_screen";
    }
    // Reached only by a value outside the enumerators listed above.
    return "";
}

std::string GameEventLog::GetParamValueForLevelDifficulty(LevelDifficulty difficulty) {
    // The labels differ from the enumerator names: `Hard` goes out as "challenge" and `Super` as
    // "master". A difficulty not listed gives an empty text.
    switch (difficulty) {
        case LevelDifficulty::Normal:
            return "normal";
        case LevelDifficulty::Hard:
            return "challenge";
        case LevelDifficulty::Super:
            return "master";
        default:
            return "";
    }
}

std::string GameEventLog::BoosterName(BoosterType type) { return BoosterTypeExtensions::GetString(type); }

std::string GameEventLog::InternetConnection() { return engine::Reachability::IsReachable() ? "online" : "offline"; }

bool GameEventLog::GameViewVisible() {
    // With no view manager the game view counts as hidden, so placements taken from the screen
    // fall back to "home_screen". This test comes first, so `IsInGameView` is not called in that
    // case.
    if (NoViewManager()) return false;
    if (IsInGameView) return IsInGameView();
    return ScreenStatePort::Get().IsInGameView();
}

std::string GameEventLog::GetPlacementShowState(AdKind kind, const std::string& key) {
    // The key plays no part for interstitials: the answer is the same even for an empty one.
    if (kind == AdKind::Interstitial) return "main_gameplay";
    if (kind != AdKind::RewardedVideo) return "";
    if (key == "rv_continue_time_up" || key == "rv_booster_reward" || key == "rv_continue_obstacle")
        return "main_gameplay";
    if (key == "rv_double_level_chest_reward" || key == "rv_double_star_chest_reward") return "home_screen";
    // Only these two keys depend on the screen: "rv_coins" gives "main_gameplay" while the game
    // view is visible and "home_screen" otherwise. A rewarded key not listed in this method gives
    // an empty text.
    if (key == "rv_heart_reward" || key == "rv_coins") return GameViewVisible() ? "main_gameplay" : "home_screen";
    return "";
}

// ---- level ----------------------------------------------------------------------------------------------------

void GameEventLog::TrackEventLevelStart(float timeLimit, int goalCount, LevelStartPlacement placement,
                                        LevelDifficulty difficulty) {
    TrackingParams p;
    p.reserve(6);
    p.Append("level", Level());
    // The first level, index 0, reports a limit of 0 whatever `timeLimit` holds; later levels
    // report it in whole seconds.
    p.Append("time_limit", GameData::GetCurrentLevel() == 0 ? 0 : Seconds(timeLimit));
    p.Append("goal_count", static_cast<int32_t>(goalCount));
    p.Append("placement", GetParamValueForPlacement(placement));
    p.Append("internet_connection", InternetConnection());
    p.Append("hard_label", GetParamValueForLevelDifficulty(difficulty));
    Direct("level_start", p);
    // Listeners hear of the start after the analytics event has been handed over. At level index 4
    // they get "Classic", "Level_5" and "Progression".
    if (S().onLevelStart.HasListeners()) S().onLevelStart.Raise("Classic", LevelName(), "Progression");
}

void GameEventLog::TrackEventLevelFail(float playingTime, float remainingTime, int totalGoalAchieved,
                                       const std::string& failReason, int holeSize, LevelStartPlacement placement,
                                       LevelDifficulty difficulty) {
    // The guard covers the listeners too, so one that throws is logged under this operation and
    // does not reach the caller. The level start, continue and end operations have no such guard.
    Guarded("TrackEventLevelFail", [&] {
        TrackingParams p;
        p.reserve(10);
        LevelCore(p, playingTime, remainingTime, totalGoalAchieved, failReason);
        p.Append("internet_connection", InternetConnection());
        p.Append("hole_size", static_cast<int32_t>(holeSize));
        p.Append("placement", GetParamValueForPlacement(placement));
        p.Append("hard_label", GetParamValueForLevelDifficulty(difficulty));
        Direct("level_fail", p);
        if (S().onLevelFailed.HasListeners())
            S().onLevelFailed.Raise("Classic", LevelName(), "Progression", failReason);
    });
}

void GameEventLog::TrackEventLevelContinue(float playingTime, float remainingTime, int totalGoalAchieved,
                                           const std::string& failReason, int holeSize, const std::string& continueType,
                                           LevelStartPlacement placement, LevelDifficulty difficulty) {
    TrackingParams p;
    p.reserve(12);
    LevelCore(p, playingTime, remainingTime, totalGoalAchieved, failReason);
    p.Append("continue_type", continueType);
    p.Append("internet_connection", InternetConnection());
    p.Append("hole_size", static_cast<int32_t>(holeSize));
    p.Append("placement", GetParamValueForPlacement(placement));
    p.Append("hard_label", GetParamValueForLevelDifficulty(difficulty));
    p.Append("level_mode", std::string("main"));
    Direct("level_continue", p);
}

void GameEventLog::TrackEventLevelEnd(bool success, float playingTime, float remainingTime, int totalGoalAchieved,
                                      const std::string& failReason, int holeSize, int starEarn, int jarEarn,
                                      LevelStartPlacement placement, LevelDifficulty difficulty) {
    TrackingParams p;
    p.reserve(13);
    LevelCore(p, playingTime, remainingTime, totalGoalAchieved, failReason);
    p.Append("success", success);
    p.Append("star_earn", static_cast<int32_t>(starEarn));
    p.Append("jar_earn", static_cast<int32_t>(jarEarn));
    p.Append("internet_connection", InternetConnection());
    p.Append("hole_size", static_cast<int32_t>(holeSize));
    p.Append("placement", GetParamValueForPlacement(placement));
    p.Append("hard_label", GetParamValueForLevelDifficulty(difficulty));
    Direct("level_end", p);
    // The last argument, which listeners receive as a score, is the playing time: 83.6 seconds
    // arrive as 83.
    if (S().onLevelCompleted.HasListeners())
        S().onLevelCompleted.Raise("Classic", LevelName(), "Progression", Seconds(playingTime));
}

void GameEventLog::TrackEventLevelEnd(bool success, int level, const std::string& placement) {
    // Rounds to the nearest multiple of 20, with a remainder of exactly 10 going down: 47 and 50
    // both become 40, while 55 becomes 60. For level 12 and a time of 47 the component reads
    // "Level12Time40".
    float remainder = std::fmod(TimeToComplete, 20.0f);
    float rounded = TimeToComplete - remainder + (remainder > 10.0f ? 20.0f : 0.0f);
    TrackingParams p;
    p.Append("success", success);
    p.Append("component", "Level" + std::to_string(level) + "Time" + Shortest(rounded));
    // The placement goes out under the key "reason", and an empty one leaves the key out
    // altogether.
    if (!placement.empty()) p.Append("reason", placement);
    TrackWithCoinAndLevel("level_end", std::move(p), true);
}

void GameEventLog::TrackWithCoinAndLevel(const std::string& name, std::optional<TrackingParams> parameters,
                                         bool ignoreAttribution) {
    // No parameters counts as an empty set, so the event still carries the coins and the level.
    // Both are read at this moment: a caller that changes the balance first reports the new
    // balance.
    TrackingParams p = parameters ? std::move(*parameters) : TrackingParams{};
    p.Set("param_coin", static_cast<int32_t>(GameData::GetCoin()));
    p.Set("level", Level());
    // The flag picks the `TrackingManager` route; the parameters are the same on both.
    if (ignoreAttribution)
        TrackingManager::TrackEvent(name, p);
    else
        TrackingManager::TrackEventFirebaseAndAppsflyer(name, std::move(p));
}

// ---- bonus level ----------------------------------------------------------------------------------------------

void GameEventLog::TrackEventBonusLevelShow(int previousLevel) {
    // The bonus level events send the caller's number as it is, without the shift by one that
    // `Level` applies, so the caller decides where the count starts.
    Direct("bonus_level_show",
           {{"previous_level", static_cast<int32_t>(previousLevel)}, {"internet_connection", InternetConnection()}});
}

void GameEventLog::TrackEventBonusLevelStart(int previousLevel, float timeLimit) {
    Direct("bonus_level_start", {{"previous_level", static_cast<int32_t>(previousLevel)},
                                 {"time_limit", Seconds(timeLimit)},
                                 {"internet_connection", InternetConnection()}});
}

void GameEventLog::TrackEventBonusLevelQuit(int previousLevel, float playingTime, float remainingTime, int coinEarn,
                                            int holeSize) {
    // The coins go out as given here, whereas `TrackEventBonusLevelEnd` sends them only for a
    // completed run.
    Direct("bonus_level_quit", {{"previous_level", static_cast<int32_t>(previousLevel)},
                                {"playing_time", Seconds(playingTime)},
                                {"remaining_time", Seconds(remainingTime)},
                                {"coin_earn", static_cast<int32_t>(coinEarn)},
                                {"hole_size", static_cast<int32_t>(holeSize)}});
}

void GameEventLog::TrackEventBonusLevelEnd(int previousLevel, float timeLimit, float playingTime, float remainingTime,
                                           int coinEarn, int holeSize, bool complete) {
    // An incomplete run reports no coins: 40 earned with `complete` false goes out as "coin_earn"
    // 0 and "success" false.
    Direct("bonus_level_end", {{"previous_level", static_cast<int32_t>(previousLevel)},
                               {"time_limit", Seconds(timeLimit)},
                               {"playing_time", Seconds(playingTime)},
                               {"remaining_time", Seconds(remainingTime)},
                               {"coin_earn", static_cast<int32_t>(complete ? coinEarn : 0)},
                               {"hole_size", static_cast<int32_t>(holeSize)},
                               {"internet_connection", InternetConnection()},
                               {"success", complete}});
}

// ---- store ----------------------------------------------------------------------------------------------------

namespace {
std::string ShowPlacement(const std::string& placement) {
    // A placement given by the caller wins; the screen is asked only when it is empty.
    if (!placement.empty()) return placement;
    return GameEventLog::GameViewVisible() ? "main_gameplay" : "home_screen";
}

// Shared by the show and the click, so both events carry the same five keys. The source and the
// level are read at the time of the call.
TrackingParams StoreViewParams(const std::string& placement, const std::string& bundleName,
                               const std::string& storeId) {
    return {{"placement", placement},
            {"param_sources", TrackingManager::IAPSource},
            {"param_bundle", bundleName},
            {"product_id", storeId},
            {"level", Level()}};
}
}  // namespace

void GameEventLog::TrackIAPShow(const std::string& bundleName, const std::string& productId,
                                const std::string& placement) {
    // With no source the show is not sent, and `IAPPlacement` keeps its earlier value.
    if (TrackingManager::IAPSource.empty()) return;
    Guarded("TrackIAPShow", [&] {
        std::string where = ShowPlacement(placement);
        // Kept for the purchase events, which send this stored placement instead of working one
        // out from the screen at that time.
        TrackingManager::IAPPlacement = where;
        Direct("iap_show", StoreViewParams(where, bundleName, StoreId(productId)));
    });
}

void GameEventLog::TrackIAPClick(const std::string& bundleName, const std::string& productId,
                                 const std::string& placement) {
    if (TrackingManager::IAPSource.empty()) return;
    Guarded("TrackIAPClick", [&] {
        // Used for this event only. The click does not write `IAPPlacement`, so a later failure or
        // purchase event does not pick up the click's placement from here.
        std::string where = ShowPlacement(placement);
        std::string storeId = StoreId(productId);
        // Stored before the product lookup, so the bundle and the store id are in place for
        // `TrackPurchaseFailure` even if the lookup throws.
        TrackingManager::IAPBundleName = bundleName;
        TrackingManager::IAPStoreId = storeId;
        const services::StoreProduct* product = services::ServicePort<services::IStore>::Get().GetProduct(storeId);
        // A product the store does not know clears the name, so that of an earlier click cannot be
        // sent with this store id.
        TrackingManager::IAPProductName = product ? product->localizedTitle : std::string();
        Direct("iap_cta_click", StoreViewParams(where, bundleName, storeId));
    });
}

void GameEventLog::TrackPurchaseFailure(services::PurchaseFailureReason reason) {
    if (TrackingManager::IAPSource.empty()) return;
    Guarded("TrackPurchaseFailure", [&] {
        std::string text = services::ToString(reason);
        // Only an unknown reason is replaced, and only while offline. A reason the store did name
        // is sent as it is, connected or not.
        if (reason == services::PurchaseFailureReason::Unknown && !engine::Reachability::IsReachable())
            text = "NoInternetConnection";
        Direct("iap_purchase_unsuccesful", {{"placement", TrackingManager::IAPPlacement},
                                            {"param_sources", TrackingManager::IAPSource},
                                            {"param_bundle", TrackingManager::IAPBundleName},
                                            {"product_id", TrackingManager::IAPStoreId},
                                            {"product_name", TrackingManager::IAPProductName},
                                            {"reason", text},
                                            {"level", Level()}});
    });
}

void GameEventLog::InAppPurchaseEvent(const std::string& productName, const std::string& productId, float price,
                                      const std::string& currency, float value) {
    // There is no test for an empty source here, unlike in the other store events, so a purchase
    // is reported even without one. The product id and name come from the caller, while placement,
    // source and bundle come from the stored statics.
    Guarded("InAppPurchaseEvent", [&] {
        Direct("iap_sdk", {{"placement", TrackingManager::IAPPlacement},
                           {"param_sources", TrackingManager::IAPSource},
                           {"param_bundle", TrackingManager::IAPBundleName},
                           {"product_id", productId},
                           {"product_name", productName},
                           {"price", price},
                           {"currency", currency},
                           {"value", value},
                           {"level", Level()},
                           {"quantity", static_cast<int32_t>(1)}});
    });
}

void GameEventLog::TrackRemoveAdsDoublePack(const std::string& eventName) {
    Guarded("TrackRemoveAdsDoublePack", [&] { Direct(eventName, {{"param_bundle", std::string("double_pack")}}); });
}

void GameEventLog::TrackingGlimmet(const std::string& item) {
    TrackingManager::TrackEvent("magicalchest_selection", TrackingParams{{"item", item}});
}

void GameEventLog::TrackingPurchaseFailure(const std::string& productStoreId) {
    TrackingManager::TrackEvent("Purchase failed", TrackingParams{{"productStoreId", productStoreId}});
}

// ---- tutorials ------------------------------------------------------------------------------------------------

void GameEventLog::TrackTutorialGamePlay(const std::string& step) { Direct("tutorial_gameplay", {{"step", step}}); }

void GameEventLog::TrackTutorialBooster(const std::string& step, const std::string& booster) {
    // The booster arrives as text, so the two callers below convert it through `BoosterName` and
    // share its wording.
    Direct("tutorial_booster", {{"step", step}, {"booster", booster}});
}

void GameEventLog::TrackTutorialBasketHarvest(const std::string& step) { Direct("tutorial_harvest", {{"step", step}}); }

void GameEventLog::TrackStartTutorialBooster(BoosterType boosterType) {
    int v = static_cast<int>(boosterType);
    // The test is on the numeric value with both ends included, so reordering `BoosterType` or
    // inserting into it changes which boosters are reported. A value outside the range is dropped
    // without a log line.
    if (v < static_cast<int>(BoosterType::Growth) || v > static_cast<int>(BoosterType::Energy)) return;
    TrackTutorialBooster("start", BoosterName(boosterType));
}

void GameEventLog::TrackCompleteTutorialBooster(BoosterType boosterType) {
    int v = static_cast<int>(boosterType);
    if (v < static_cast<int>(BoosterType::Growth) || v > static_cast<int>(BoosterType::Shield)) return;
    TrackTutorialBooster("complete", BoosterName(boosterType));
    // The key is built from `ToString` while the event uses `BoosterName`. A change to the text
    // `ToString` gives would leave flags already saved under the old key unread. A booster outside
    // the range above leaves no flag.
    engine::Prefs::SetInt(ToString(boosterType) + "_tutorial", 1);
}

// ---- ad funnel ------------------------------------------------------------------------------------------------

namespace {
const char* FunnelName(AdKind kind, const char* inter, const char* video) {
    // Any kind that is not an interstitial is named as a video, so callers must turn banners away
    // first.
    return kind == AdKind::Interstitial ? inter : video;
}

// Displayed, display failed, clicked and closed: placement and reason from the last shown location.
TrackingParams ShownParams(int provider, AdKind kind) {
    // The location comes from `AdsManager` and not from the handler's `info`, which the callers
    // test only for presence. With "rv_heart_reward" as the last location, the reason is that key
    // and the placement follows the visible screen.
    const std::string& last = services::AdsManager::LastShownLocation();
    return {{"placement", GameEventLog::GetPlacementShowState(kind, last)},
            {"mediation_type", MediationType(provider)},
            {"reason", last}};
}
}  // namespace

void GameEventLog::TrackAdRequest(int provider, AdKind kind, const std::optional<std::string>&) {
    // Requests are reported for interstitials alone, while the show events below cover rewarded
    // videos as well. With no view manager nothing is sent.
    if (kind != AdKind::Interstitial || NoViewManager()) return;
    Guarded("TrackAdRequest", [&] {
        Direct("interads_request", {{"placement", GameViewVisible() ? "main_gameplay" : "home_screen"},
                                    {"mediation_type", MediationType(provider)}});
    });
}

void GameEventLog::TrackAdRequestSuccess(int provider, AdKind kind, const std::optional<std::string>& info) {
    // Unlike the request and the failure, a success needs `info` to be set, though its text is not
    // sent.
    if (kind != AdKind::Interstitial || !info || NoViewManager()) return;
    Guarded("TrackAdRequestSuccess", [&] {
        Direct("interads_request_success", {{"placement", GameViewVisible() ? "main_gameplay" : "home_screen"},
                                            {"mediation_type", MediationType(provider, "")}});
    });
}

void GameEventLog::TrackAdRequestFailed(int provider, AdKind kind, const std::optional<std::string>&) {
    if (kind != AdKind::Interstitial || NoViewManager()) return;
    Guarded("TrackAdRequestFailed", [&] {
        Direct("interads_request_failed", {{"placement", GameViewVisible() ? "main_gameplay" : "home_screen"},
                                           {"mediation_type", MediationType(provider)}});
    });
}

void GameEventLog::TrackAdCallShowReady(int provider, AdKind kind, const std::optional<std::string>& info) {
    if (kind == AdKind::Banner || NoViewManager()) return;
    Guarded("TrackAdCallShowReady", [&] {
        // A missing key becomes an empty text. A rewarded video then has an empty placement, while
        // an interstitial still reports "main_gameplay".
        std::string key = info.value_or("");
        Direct(FunnelName(kind, "interads_show_ready", "videoads_show_ready"),
               {{"placement", GetPlacementShowState(kind, key)},
                {"mediation_type", MediationType(provider)},
                {"reason", key}});
        // The clock starts at the ready call. Clearing the flag as well stops a display of the
        // previous ad from giving this one a duration.
        S().adDuration = static_cast<float>(engine::Time::realtimeSinceStartupAsDouble);
        S().ableToCalculateAdShowDuration = false;
    });
}

void GameEventLog::TrackAdCallShowNotReady(int provider, AdKind kind, const std::optional<std::string>& info) {
    if (kind == AdKind::Banner || NoViewManager()) return;
    Guarded("TrackAdCallShowNotReady", [&] {
        // The timer and its flag are left alone, since no ad is about to be shown.
        std::string key = info.value_or("");
        Direct(FunnelName(kind, "interads_show_notready", "videoads_show_notready"),
               {{"placement", GetPlacementShowState(kind, key)},
                {"mediation_type", MediationType(provider)},
                {"reason", key}});
    });
}

void GameEventLog::TrackAdCallShow(int provider, AdKind kind, const std::optional<std::string>& info) {
    if (kind == AdKind::Banner || !info || NoViewManager()) return;
    Guarded("TrackAdCallShow", [&] {
        Direct(FunnelName(kind, "interads_show", "videoads_show"), ShownParams(provider, kind));
        // From here on a close reports a duration, still measured from the ready call and not from
        // this display.
        S().ableToCalculateAdShowDuration = true;
    });
}

void GameEventLog::TrackAdCallShowFailed(int provider, AdKind kind, const std::optional<std::string>& info) {
    if (kind == AdKind::Banner || !info || NoViewManager()) return;
    Guarded("TrackAdCallShowFailed", [&] {
        // The flag stays as the ready call left it, so a close that follows a failed display
        // reports a duration of 0.
        Direct(FunnelName(kind, "interads_show_failed", "videoads_show_failed"), ShownParams(provider, kind));
    });
}

void GameEventLog::TrackAdClick(int provider, AdKind kind, const std::optional<std::string>& info) {
    if (kind == AdKind::Banner || !info || NoViewManager()) return;
    Guarded("TrackAdClick", [&] {
        Direct(FunnelName(kind, "interads_show_click", "videoads_show_click"), ShownParams(provider, kind));
    });
}

void GameEventLog::TrackAdCompleted(int provider, AdKind kind, const std::optional<std::string>& info) {
    if (kind == AdKind::Banner || !info || NoViewManager()) return;
    Guarded("TrackAdCompleted", [&] {
        // Ready at 100.0, displayed at 101.5 and closed at 131.7 gives 31.7, sent as 31. Without a
        // display since the last ready call the result is 0.
        float now = static_cast<float>(engine::Time::realtimeSinceStartupAsDouble);
        float duration = S().ableToCalculateAdShowDuration ? now - S().adDuration : 0.0f;
        TrackingParams p = ShownParams(provider, kind);
        p.Append("duration", Seconds(duration));
        Direct(FunnelName(kind, "interads_show_completed", "videoads_show_completed"), p);
    });
}

void GameEventLog::Init() {
    // A second call does nothing; otherwise each handler would be subscribed twice and each ad
    // event sent twice.
    if (S().initialised) return;
    S().initialised = true;
    using M = services::AdsManager;
    M::OnAdLoadRequested().Subscribe(&TrackAdRequest);
    M::OnAdLoaded().Subscribe(&TrackAdRequestSuccess);
    M::OnAdLoadFailed().Subscribe(&TrackAdRequestFailed);
    M::OnAdShowCalledReady().Subscribe(&TrackAdCallShowReady);
    M::OnAdShowCalledNotReady().Subscribe(&TrackAdCallShowNotReady);
    M::OnAdDisplayed().Subscribe(&TrackAdCallShow);
    M::OnAdDisplayFailed().Subscribe(&TrackAdCallShowFailed);
    M::OnAdClicked().Subscribe(&TrackAdClick);
    M::OnAdClosed().Subscribe(&TrackAdCompleted);
}

// ---- live operations and social -------------------------------------------------------------------------------

void GameEventLog::TrackLiveOpsPass(const std::string& name, int checkPoint, const std::string& uniqueId) {
    // In the live operation events "level" is the player's level when the event is sent, not a
    // level the checkpoint belongs to.
    Direct("pass",
           {{"checkpoint", static_cast<int32_t>(checkPoint)}, {"level", Level()}, {"id", uniqueId}, {"name", name}});
}

void GameEventLog::TrackLiveOpsPassView(const std::string& name, const std::string& uniqueId) {
    Direct("pass_view", {{"level", Level()}, {"id", uniqueId}, {"name", name}});
}

void GameEventLog::TrackLiveOpsPassActivationView(const std::string& name, const std::string& uniqueId) {
    Direct("pass_activation_view", {{"level", Level()}, {"id", uniqueId}, {"name", name}});
}

void GameEventLog::TrackLiveOpsPassClaim(const std::string& name, const std::string& type, int checkPoint,
                                         const std::string& uniqueId) {
    Direct("pass_claim", {{"type", type},
                          {"checkpoint", static_cast<int32_t>(checkPoint)},
                          {"level", Level()},
                          {"id", uniqueId},
                          {"name", name}});
}

void GameEventLog::TrackLiveOpsPassBonus(const std::string& name, const std::string& uniqueId,
                                         const std::string& status) {
    Direct("pass_bonus", {{"level", Level()}, {"id", uniqueId}, {"name", name}, {"status", status}});
}

void GameEventLog::TrackLiveOpsWeeklyChallenge(int checkPoint, const std::string& uniqueId, int mission) {
    // This event carries no name, unlike the pass events, so its own event name, the mission and
    // the id have to tell it apart.
    Direct("buzzing_treasure", {{"checkpoint", static_cast<int32_t>(checkPoint)},
                                {"level", Level()},
                                {"mission", static_cast<int32_t>(mission)},
                                {"id", uniqueId}});
}

void GameEventLog::TrackLiveOpsWeeklyChallengeView(const std::string& uniqueId) {
    Direct("buzzing_treasure_view", {{"level", Level()}, {"id", uniqueId}});
}

void GameEventLog::TrackFerrowClaim(const std::string& uniqueId, int checkPoint, const std::string& type) {
    // The one event in this group that carries no level, so it cannot be grouped by level the way
    // the others can.
    Direct("ferrow_claim", {{"id", uniqueId}, {"checkpoint", static_cast<int32_t>(checkPoint)}, {"type", type}});
}

void GameEventLog::TrackShowFbInvitePopup() { Direct("facebook_popup_show", {{"level", Level()}}); }

void GameEventLog::TrackClickFbInvitePopup(bool isJoin) {
    // Both answers send the same event and differ only in "type", so a count of this event
    // includes the players who put the invitation off.
    Direct("facebook_button_click", {{"level", Level()}, {"type", std::string(isJoin ? "join_us" : "ask_later")}});
}

void GameEventLog::TrackLiveOpsTournamentStartPopup(const std::string& uniqueId) {
    Direct("contest_show", {{"level", Level()}, {"id", uniqueId}});
}

void GameEventLog::TrackLiveOpsTournamentJoinClick(const std::string& uniqueId) {
    Direct("contest_join", {{"level", Level()}, {"id", uniqueId}});
}

void GameEventLog::TrackLiveOpsTournamentMainPopup(const std::string& uniqueId, int currentUserRank) {
    // Rank goes out as given, without the shift by one that `Level` applies, so the caller decides
    // whether the first place is 0 or 1.
    Direct("contest_view", {{"level", Level()}, {"rank", static_cast<int32_t>(currentUserRank)}, {"id", uniqueId}});
}

void GameEventLog::TrackLiveOpsTournamentComplete(const std::string& uniqueId, int currentUserRank,
                                                  int currentUserScore) {
    Direct("contest_complete", {{"level", Level()},
                                {"rank", static_cast<int32_t>(currentUserRank)},
                                {"score", static_cast<int32_t>(currentUserScore)},
                                {"id", uniqueId}});
}

}  // namespace game
