/*
 * Carries the game from the splash scene to the main one. The splash starts a timed progress bar
 * and the real load of the buffer scene side by side, and the buffer scene then loads main; both
 * loads go through `C_LoadSceneHeld`. The bar never reads the real load progress, and it ends
 * through the shared `stopLoad` flag. `FirebaseInitManager` collects its children when it wakes
 * and then switches them on one by one.
 */
#include "game/startup/scene_loading.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/analytics/game_event_log.h"
#include "game/core/config/dev_setting.h"
#include "game/data/game_data.h"
#include "game/startup/deeplink_manager.h"
#include "game/startup/loading_info_controller.h"
#include "services/core/service_port.h"
#include "services/device/device_info.h"

namespace game {

engine::Routine C_LoadSceneHeld(int buildIndex) {
    auto op = engine::SceneManager::LoadSceneAsync(buildIndex, engine::LoadSceneMode::Single);
    op->allowSceneActivation = false;
    float remaining = StartupScenes::kLeastSwitchSeconds;
    while (true) {
        co_await engine::Wait::NextFrame();
        remaining -= engine::Time::smoothDeltaTime;
        if (remaining > 0) continue;
        if (op->progress >= StartupScenes::kLoadedProgress) break;
        // Not loaded yet: stay just above zero and look again next frame.
        remaining += engine::Time::deltaTime;
    }
    op->allowSceneActivation = true;
    engine::Log::Info("Active scene");
    co_await engine::Wait::NextFrame();
}

bool IsIosVersionForTrackingPrompt(const std::string& versionText, bool log) {
    if (log) engine::Log::Warning("IOS version: " + versionText);
    if (versionText.empty()) return false;
    std::string first = versionText.substr(0, versionText.find(' '));
    long total = 0;
    int index = 0;
    size_t start = 0;
    while (true) {
        size_t dot = first.find('.', start);
        std::string part = first.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // An empty part, as in "14.", fails here. The limit of six digits keeps `std::stol` in
        // range: 999999 x 1000 still fits a 32-bit `long`.
        if (part.empty() || part.size() > 6 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        const long weight = index == 0 ? 1000 : index == 1 ? 100 : 10;
        // "14.4.2" gives 14000 + 400 + 20 = 14420 and fails; "14.5.1" gives 14510 and passes.
        total += std::stol(part) * weight;
        ++index;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (log) engine::Log::Warning("total " + std::to_string(total));
    return total > 14499;
}

// ---- splash ----

void SplashLoading::Start() {
    if (DevSetting::isUse_Stop_At_Loading) return;
    GameEventLog::Init();
    StartRoutine(C_FakeLoad());
    StartRoutine(LoadBuffer());
}

engine::Routine SplashLoading::C_FakeLoad() {
    float t = 0;
    while (true) {
        LoadingInfoController* bar = loadingInfoController.get();
        if (bar && bar->GetLoadingPercent() < MaxPercent) {
            // With the defaults the bar gains 0.1 a second, reaches 0.4 after about 4 s and needs
            // about 3 s more for the last 0.1. From then on the loop only watches the stop flag.
            t += _lastPercent > 0.4f ? engine::Time::deltaTime * 0.33f : engine::Time::deltaTime;
            float value = std::clamp(MaxTime > 0 ? MaxPercent * t / MaxTime : MaxPercent, 0.0f, MaxPercent);
            _lastPercent = value;
            bar->SetLoadingPercent(value);
            bar->UpdateInfo();
        }
        if (stopLoad && stopLoad->Value) {
            // The flag is shared, so it is lowered here; left raised, it would end the next splash
            // on its first frame.
            stopLoad->Value = false;
            engine::Destroy(gameObject());
            co_return;
        }
        co_await engine::Wait::NextFrame();
    }
}

engine::Routine SplashLoading::LoadBuffer() { co_await C_LoadSceneHeld(StartupScenes::kBuffer); }

// ---- buffer ----

void SceneLoader::Start() {
    // The handler is registered before the main scene starts loading.
    DeeplinkManager::Init(std::make_shared<CustomDeeplinkHandler>());
    engine::Log::Warning("in buffer");
    StartRoutine(LoadMainScene());
}

engine::Routine SceneLoader::LoadMainScene() { co_await C_LoadSceneHeld(StartupScenes::kMain); }

engine::Routine SceneLoader::WaitToLoadScene() {
    co_await engine::Wait::Seconds(0.5f);
    StartRoutine(LoadMainScene());
}

void SceneLoader::AcceptClicked() { GameData::FirstSplash(); }

bool SceneLoader::ConditionToShowAskingATT() const {
    const services::DeviceInfo& device = services::ServicePort<services::IDeviceInfo>::Get().Info();
    return IsIosVersionForTrackingPrompt(device.platform == "iOS" ? device.operatingSystem : std::string(), true);
}

// ---- back-end modules ----

void FirebaseInitManager::Awake() {
    firebaseSubModules.clear();
    for (engine::Transform* child : transform()->children()) firebaseSubModules.emplace_back(child->gameObject());
}

void FirebaseInitManager::Start() { StartInitSequence(); }

void FirebaseInitManager::StartInitSequence() { StartRoutine(C_Activate()); }

engine::Routine FirebaseInitManager::C_Activate() {
    for (size_t i = 0; i < firebaseSubModules.size(); ++i) {
        // The wait comes before each module, so the first starts after 0.15 s and the third after
        // 0.45 s. A child that no longer exists is skipped but still uses up its step.
        co_await engine::Wait::Seconds(kModuleStep);
        if (firebaseSubModules[i]) firebaseSubModules[i]->SetActive(true);
    }
}

}  // namespace game
