#include "game/analytics/analytics_startup.h"

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "game/analytics/analytics_keys.h"
#include "game/analytics/firebase_instance.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/tracking_manager.h"

namespace game {
namespace {
bool installed = false;
engine::StaticReset reset{[] { installed = false; }};
}  // namespace

void AnalyticsStartup::Install() {
    if (installed) return;
    installed = true;
    engine::GameObject* root = engine::GameObject::Create("TrackingManager");
    engine::DontDestroyOnLoad(root);
    TrackingManager* manager = root->AddComponent<TrackingManager>();
    FirebaseInstance::Init();
    AnalyticsKeys keys = AnalyticsKeys::Read();
    manager->InitAppsFlyerAnalytic(keys.appsflyerDevKey, keys.iOSAppId);
    GameEventLog::Init();
}

}  // namespace game
