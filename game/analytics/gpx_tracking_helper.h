#pragma once
// Ad revenue of every impression (analytics and attribution), the install's lifetime ad revenue, and a few
// counters and user-property setters.
//
// Contract: `LogEventAdRevenueSDK` runs on the main thread (the ads handler hands impressions over through the
// facade's queue), so "lifetime_revenue" is read, added to and written by one thread only.
#include <string>
#include <vector>

#include "game/analytics/tracking_params.h"
#include "services/ads/ads.h"

namespace TamselLibs {

// An event waiting to be sent (kept for the queue that nothing fills).
struct TrackingEvent {
    std::string EventName;
    game::TrackingParams FireBaseParameters;
};

struct UserPropertiesTrackingEvent {
    int32_t Level = 0, Coin = 0, Live = 0, Undo = 0, Hint = 0, Shuffle = 0;
};

}  // namespace TamselLibs

namespace game {

class GPXTrackingHelper {
  public:
    static inline std::vector<TamselLibs::TrackingEvent> ListTrackingEventInQueue;

    // "ad_revenue_sdk" (fan-out), the attribution ad revenue and "ad_impression" (direct) of one impression.
    static void LogEventAdRevenueSDK(const services::ImpressionData* impression);
    static void IncreaseLifeTimeRevenue(float amount);
    static float GetLifeTimeRevenue();
    static void LogUserProperties(const TamselLibs::UserPropertiesTrackingEvent& record);
    // "levelComplete" -> "level_complete".
    static std::string FormatParameter(const std::string& text);
    static void TrackSingleEvent(const std::string& eventName);
    static void TrackLevelComplete();
    static void TrackInterAdViewCount();
    static void TrackRewardAdViewCount();
    static void TrackTotalAdViewCount();
    // Fan-out "iap_sdk" of a store product record.
    static void InAppPurchaseEvent(const std::string& storeId, double localizedPrice, const std::string& currency);
};

}  // namespace game
