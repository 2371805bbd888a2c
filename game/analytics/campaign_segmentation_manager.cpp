/*
 * Decides from the install's campaign name whether banners and interstitials are switched off.
 * `Initialize` applies cached conversion data at once if there is any; otherwise it waits for the
 * tracking manager's conversion events, and the success handler caches the data and applies it.
 * The treatment is worked out anew from the campaign and the current time whenever data is
 * applied, so a cached campaign stops having an effect once its period is over.
 */
#include "game/analytics/campaign_segmentation_manager.h"

#include "engine/core/log.h"
#include "engine/time/time_span.h"
#include "game/analytics/tracking_manager.h"
#include "game/core/services/real_time_manager.h"
#include "game/data/game_data.h"
#include "services/ads/ads_manager.h"

using game::GameData;

std::optional<std::map<std::string, std::string>> CampaignSegmentationManager::GetCacheConversionData() {
    std::string text = GameData::GetConversionData();
    if (text.empty()) return std::nullopt;
    try {
        auto j = nlohmann::json::parse(text);
        if (!j.is_object()) throw std::runtime_error("not an object");
        std::map<std::string, std::string> out;
        // Values that are not strings are kept as their JSON text, so a number 5 becomes "5" and
        // true becomes "true".
        for (auto it = j.begin(); it != j.end(); ++it)
            out[it.key()] = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
        return out;
    } catch (const std::exception&) {
        engine::Log::Warning("CampaignSegmentationManager: cached conversion data is not JSON, ignored");
        return std::nullopt;
    }
}

void CampaignSegmentationManager::CacheConversionData(const std::map<std::string, std::string>& data) {
    GameData::SetConversionData(nlohmann::json(data).dump());
}

void CampaignSegmentationManager::Initialize() {
    auto cached = GetCacheConversionData();
    // An empty cached object counts as no cache, so the subscriptions below are still made.
    if (cached && !cached->empty()) {
        UseTreatment(*cached);
        return;
    }
    game::TrackingManager::OnFirstTimeGetConversionDataSuccess().Subscribe(&OnGetConversionSuccess);
    game::TrackingManager::OnGetConversionSuccess().Subscribe(&OnGetConversionSuccess);
    game::TrackingManager::OnGetConversionFail().Subscribe(&OnGetConversionFail);
}

void CampaignSegmentationManager::OnGetConversionSuccess() {
    const game::TrackingParams* dictionary = game::TrackingManager::ConversionDataDictionary();
    std::map<std::string, std::string> data;
    if (dictionary)
        for (const auto& [k, v] : *dictionary) data[k] = game::TrackingText(v);
    auto it = data.find("campaign");
    // Returning before the cache is written leaves it as it was, so with nothing cached a later
    // start subscribes again and can still pick up a campaign.
    if (it == data.end() || it->second.empty()) {
        engine::Log::Info("CampaignSegmentationManager: the campaign name is empty");
        return;
    }
    CacheConversionData(data);
    UseTreatment(data);
}

void CampaignSegmentationManager::OnGetConversionFail() {
    engine::Log::Info("CampaignSegmentationManager: no conversion data");
}

int CampaignSegmentationManager::UseTreatment(const std::map<std::string, std::string>& data) {
    auto it = data.find("campaign");
    std::string campaign = it == data.end() ? std::string() : it->second;
    engine::DateTime now = WeeklyChallenge::RealTimeManager::GetRealCurrentTime();
    // With no first server day stored, the start equals now, so any period counts as just begun
    // and the campaign name alone decides.
    engine::DateTime start = now;
    if (GameData::FirstDayGetTimeServerExist()) start = GameData::GetFirstDayGetTimeServer();
    int treatment = 0;
    // The end is exclusive: with a start on Monday at 10:00, IAP_Opt1 holds until just before
    // Thursday at 10:00. Once that has passed, the second test still runs, so a name containing
    // both markers gives 1 on day two and 2 on day five.
    if (campaign.find("IAP_Opt1") != std::string::npos && start + engine::TimeSpan::FromDays(3) > now)
        treatment = 1;
    else if (campaign.find("IAP_Opt2") != std::string::npos && start + engine::TimeSpan::FromDays(7) > now)
        treatment = 2;
    if (treatment == 0) {
        engine::Log::Info("CampaignSegmentationManager: no treatment for this install");
        return 0;
    }
    engine::Log::Info("CampaignSegmentationManager: treatment " + std::to_string(treatment));
    // Both treatments have the same effect here and differ only in their length and returned
    // number. Treatment 0 returns above without touching the ads setting.
    services::AdsManager::SetEnableBannerAndInterstitial(false);
    return treatment;
}
