#include "game/startup/scene_services.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "game/audio/audio_load_helper.h"
#include "game/core/services/asset_bundle_manager.h"
#include "game/core/services/connectivity_manager.h"
#include "game/core/services/real_time_manager.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/heart.h"

namespace game {

const engine::RecordFields<AudioLoadLists>& AudioLoadLists::Fields() {
    static const engine::RecordFields<AudioLoadLists> f{engine::Field("listPriority", &AudioLoadLists::listPriority),
                                                        engine::Field("list", &AudioLoadLists::list)};
    return f;
}

namespace {

// A persistent object carrying one new T, made unless an active T already exists.
template <typename T>
T* PlaceOnce(const char* name) {
    if (T* existing = engine::FindObjectOfType<T>()) return existing;
    engine::GameObject* go = engine::GameObject::Create(name);
    engine::DontDestroyOnLoad(go);
    return go->AddComponent<T>();
}

}  // namespace

void SceneServices::Place() {
    if (!engine::FindObjectOfType<AudioLoadHelper>()) {
        engine::GameObject* go = engine::GameObject::Create("AudioLoadHelper");
        engine::DontDestroyOnLoad(go);
        go->SetActive(false);  // lists first: the loader reads them when it first starts
        auto* loader = go->AddComponent<AudioLoadHelper>();
        if (auto lists = engine::Resources::Load<AudioLoadLists>("Settings/AudioLoadHelper")) {
            loader->listPriority = lists->listPriority;
            loader->list = lists->list;
        } else {
            engine::Log::Error("SceneServices: Settings/AudioLoadHelper is missing, no clips are loaded");
        }
        go->SetActive(true);
    }
    PlaceOnce<AssetBundleManager>("AssetBundleManager");
    // The probe first: the clock subscribes to its change event when it is enabled.
    PlaceOnce<ConnectivityManager>("ConnectivityManager");
    PlaceOnce<WeeklyChallenge::RealTimeManager>("RealTimeManager");
    PlaceOnce<FirebaseRemoteConfigMgr>("FirebaseRemoteConfigMgr");
    PlaceOnce<Heart>("Heart");
}

}  // namespace game
