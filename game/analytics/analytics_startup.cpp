/*
 * Builds the analytics layer in one pass: the tracking root and its components, then attribution
 * and campaign segmentation, then the ads facade with its mediation handler, and last the flush
 * hooks for the recorder. The order matters where a later part reads what an earlier one set up.
 * The keys are read once at the top and passed on to attribution and ads.
 */
#include "game/analytics/analytics_startup.h"

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "game/analytics/ads/ad_quality_manager.h"
#include "game/analytics/ads/iron_source_handler.h"
#include "game/analytics/analytics_keys.h"
#include "game/analytics/analytics_listeners_port.h"
#include "game/analytics/campaign_segmentation_manager.h"
#include "game/analytics/firebase_messaging.h"
#include "game/analytics/game_analytics_manager.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/tb_appsflyer_adapter.h"
#include "game/analytics/tracking_manager.h"
#include "game/core/services/firebase_instance.h"
#include "services/ads/ad_overlay.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytics_recorder.h"
#include "services/analytics/cost_attribution.h"

namespace game {
namespace {
// Guards against a second install, which would create a second tracking root and subscribe the
// flush hooks twice. The static reset clears it so that a new run can install again.
bool installed = false;
engine::StaticReset reset{[] { installed = false; }};

// The facade's settings: every ad kind on the mediation, a bottom banner; the app keys from the keys setting.
services::AdsFacadeSettings AdsSettings(const AnalyticsKeys& keys) {
    services::AdsFacadeSettings s;
    s.androidAppKey = keys.adsAndroidAppKey;
    s.iOSAppKey = keys.adsIOSAppKey;
    return s;
}
}  // namespace

void AnalyticsStartup::Install() {
    if (installed) return;
    installed = true;
    AnalyticsKeys keys = AnalyticsKeys::Read();

    engine::GameObject* root = engine::GameObject::Create("TrackingManager");
    engine::DontDestroyOnLoad(root);
    TrackingManager* manager = root->AddComponent<TrackingManager>();
    root->AddComponent<GameAnalyticsManager>();
    root->AddComponent<FirebaseMessaging>();
    AnalyticsListenersPort::Get().AddListeners(*root);
    FirebaseInstance::Init();
    manager->InitAppsFlyerAnalytic(keys.appsflyerDevKey, keys.iOSAppId);
    GameEventLog::Init();
    CampaignSegmentationManager::Initialize();
    // The cost-attribution module gets the install id from its partner adapter once the level controller runs its
    // start hook.
    engine::Ref<Tallybrook::Attribution::TbAppsflyerAdapter> adapter =
        engine::GameObject::Create("TbAppsflyerAdapter", root->transform())
            ->AddComponent<Tallybrook::Attribution::TbAppsflyerAdapter>();
    // The function is called later, when the adapter may already be destroyed, so it holds a
    // `Ref`. With the adapter gone, `done` is not called.
    services::CostAttribution::Create([adapter](std::function<void(const std::string&)> done) {
        if (adapter) adapter->CheckAndGetAttributionID(std::move(done));
    });

    // The facade takes ownership of the handlers through the moved vector. The handler's default
    // provider type is the mediation, so no argument is needed.
    std::vector<std::unique_ptr<services::AdProviderHandler>> handlers;
    handlers.push_back(std::make_unique<Volmara::IronSourceHandler>());
    services::AdsManager::Initialise(AdsSettings(keys), std::move(handlers));
    // This must follow `AdsManager::Initialise`, because `AdQualityManager::Awake` takes its app
    // key from `AdsManager::Settings()`.
    engine::GameObject* quality = engine::GameObject::Create("AdQualityManager");
    quality->AddComponent<AdQualityManager>();
    services::AdOverlay::Install();

    // The analytics file is written in batches: push them out whenever the app may be about to stop.
    engine::Application::focusChanged().Subscribe([](bool focused) {
        if (!focused) services::AnalyticsRecorder::Flush();
    });
    engine::Application::pauseChanged().Subscribe([](bool paused) {
        if (paused) services::AnalyticsRecorder::Flush();
    });
    engine::Application::quitting().Subscribe([] { services::AnalyticsRecorder::Flush(); });
}

}  // namespace game
