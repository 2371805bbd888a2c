#include "game/analytics/gpx_tracking_helper.h"

#include <cctype>

#include "engine/io/prefs.h"
#include "game/analytics/analytics_keys.h"
#include "game/analytics/firebase_analytics.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/tracking_manager.h"
#include "game/data/game_data.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytics.h"
#include "services/core/service_port.h"

namespace game {
namespace {
constexpr const char* kLifetimeRevenue = "lifetime_revenue";
constexpr const char* kMediation = "ironSource";

// Adds one to a stored counter and sends `prefix` + the new value when it is a milestone.
template <size_t N>
void Milestone(const char* key, const int (&milestones)[N], const std::string& prefix) {
    int value = engine::Prefs::GetInt(key, 0) + 1;
    engine::Prefs::SetInt(key, value);
    for (int m : milestones)
        if (value == m) TrackingManager::TrackEvent(prefix + std::to_string(m));
}
}  // namespace

void GPXTrackingHelper::IncreaseLifeTimeRevenue(float amount) {
    engine::Prefs::SetFloat(kLifetimeRevenue, GetLifeTimeRevenue() + amount);
}

float GPXTrackingHelper::GetLifeTimeRevenue() { return engine::Prefs::GetFloat(kLifetimeRevenue, 0.0f); }

void GPXTrackingHelper::LogEventAdRevenueSDK(const services::ImpressionData* impression) {
    if (!impression) return;
    const services::ImpressionData& d = *impression;
    IncreaseLifeTimeRevenue(static_cast<float>(d.revenue));
    TrackingParams p;
    p.reserve(22);
    p.Append("mediation_type", std::string(kMediation));
    p.Append("ad_unit", d.mediationAdUnitId);
    p.Append("ad_format", d.adFormat);
    p.Append("ad_network", d.adNetwork);
    p.Append("country", d.country);
    p.Append("instance_name", d.instanceName);
    p.Append("instance_id", d.instanceId);
    p.Append("precision", d.precision);
    p.Append("ab", d.abGroup);
    p.Append("encrypted_cpm", d.encryptedCpm);
    p.Append("segment_name", d.segmentName);
    p.Append("lifetime_revenue", GetLifeTimeRevenue());
    p.Append("conversion_value", static_cast<int32_t>(d.conversionValue));
    p.Append("currency", std::string("USD"));
    p.Append("level_mode", std::string("main"));
    p.Append("valuemicros", d.revenue * 1000000.0);
    const std::string& last = services::AdsManager::LastShownLocation();
    if (!last.empty() && !d.adFormat.empty()) {
        std::optional<services::AdKind> kind;
        int32_t level = GameData::GetCurrentDisplayLevel();
        if (d.adFormat == "interstitial") {
            kind = services::AdKind::Interstitial;
            p.Append("reason", last);
            p.Append("reward", std::string("null"));
            p.Append("level", last == "iv_complete_level" ? level - 1 : level);
        } else if (d.adFormat == "rewarded_video") {
            kind = services::AdKind::RewardedVideo;
            p.Append("reason", last);
            p.Append("level", level);
        }
        if (kind) {
            std::string placement = GameEventLog::GetPlacementShowState(*kind, last);
            p.Append("placement", placement);
            p.Append("location", placement);
        }
    }
    TrackingManager::TrackEvent("ad_revenue_sdk", p);

    services::AdRevenue revenue;
    revenue.networkName = d.adNetwork;
    revenue.mediationNetwork = kMediation;
    revenue.currency = "USD";
    revenue.revenue = d.revenue;
    revenue.extras = {
        {"country", d.country}, {"ad_unit", d.mediationAdUnitId}, {"ad_type", d.adFormat}, {"placement", d.placement}};
    services::ServicePort<services::IAttribution>::Get().LogAdRevenue(revenue);

    TrackingParams impressionParams{{"ad_platform", std::string(kMediation)},
                                    {"ad_source", d.adNetwork},
                                    {"ad_unit_name", d.instanceName},
                                    {"ad_format", d.adUnit},
                                    {"value", d.revenue},
                                    {"currency", std::string("USD")}};
    FirebaseAnalytics::Track("ad_impression", impressionParams);
}

void GPXTrackingHelper::LogUserProperties(const TamselLibs::UserPropertiesTrackingEvent& r) {
    auto& a = services::ServicePort<services::IAnalytics>::Get();
    a.SetUserProperty("level", std::to_string(r.Level));
    a.SetUserProperty("coin", std::to_string(r.Coin));
    a.SetUserProperty("live", std::to_string(r.Live));
    a.SetUserProperty("undo", std::to_string(r.Undo));
    a.SetUserProperty("hint", std::to_string(r.Hint));
    a.SetUserProperty("shuffle", std::to_string(r.Shuffle));
}

std::string GPXTrackingHelper::FormatParameter(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(text[i - 1]))) out += '_';
        out += static_cast<char>(std::tolower(c));
    }
    return out;
}

void GPXTrackingHelper::TrackSingleEvent(const std::string& eventName) { TrackingManager::TrackEvent(eventName); }

void GPXTrackingHelper::TrackLevelComplete() {
    static const int kMilestones[] = {30, 40, 50, 80, 100, 120, 150, 200, 220, 250, 300};
    Milestone("totalLevelComplete", kMilestones, "CompleteLevel_");
}

void GPXTrackingHelper::TrackInterAdViewCount() {
    static const int kMilestones[] = {5, 20, 30};
    Milestone("interAdView", kMilestones, "ad_view_inters_");
}

void GPXTrackingHelper::TrackRewardAdViewCount() {
    static const int kMilestones[] = {5, 10, 20};
    Milestone("rewardAdView", kMilestones, "ad_view_rv_");
}

void GPXTrackingHelper::TrackTotalAdViewCount() { GameData::SetTotalAdViewCount(GameData::GetTotalAdViewCount() + 1); }

void GPXTrackingHelper::InAppPurchaseEvent(const std::string& storeId, double localizedPrice,
                                           const std::string& currency) {
    int32_t price = static_cast<int32_t>(localizedPrice);
    TrackingManager::TrackEvent("iap_sdk",
                                TrackingParams{{"product_id", std::string(kPackageIdentifier) + "." + storeId},
                                               {"product_name", storeId},
                                               {"price", price},
                                               {"currency", currency},
                                               {"quantity", static_cast<int32_t>(1)},
                                               {"value", price}});
}

}  // namespace game
