/*
 * Carries six developer switches from the stored keys through a component's fields into the static
 * flags. `Place` fills the fields while its object is inactive, and `Awake` copies them into the
 * flags and logs the ones that are on. The names, the store keys and the field pointers are
 * matched by index alone, so a new switch takes the same position in all three lists.
 */
#include "game/core/config/dev_setting.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "game/core/config/cheat_keys.h"

namespace game {

namespace {
// The flags are static and outlive the component that set them, so a new flag needs its own line
// here.
engine::StaticReset resetFlags{[] {
    DevSetting::isUse_Stop_At_Loading = false;
    DevSetting::isUse_Faster_Loading = false;
    DevSetting::isUse_No_Load_Sound = false;
    DevSetting::isUse_Shorter_AutoShow = false;
    DevSetting::isUse_CloudQuest_AutoShow = false;
    DevSetting::isUse_Tournament_AutoShow = false;
}};

constexpr std::array<const char*, DevSetting::kSwitchCount> kNames = {
    "use_Stop_At_Loading",  "use_Faster_Loading",      "use_No_Load_Sound",
    "use_Shorter_AutoShow", "use_CloudQuest_AutoShow", "use_Tournament_AutoShow"};
}  // namespace

const std::array<const char*, DevSetting::kSwitchCount>& DevSetting::StoreKeys() {
    static constexpr std::array<const char*, kSwitchCount> keys = {
        "CheatDevStopAtLoading",   "CheatDevFasterLoading",      "CheatDevNoLoadSound",
        "CheatDevShorterAutoShow", "CheatDevCloudQuestAutoShow", "CheatDevTournamentAutoShow"};
    return keys;
}

std::array<bool*, DevSetting::kSwitchCount> DevSetting::Fields() {
    return {&use_Stop_At_Loading,  &use_Faster_Loading,      &use_No_Load_Sound,
            &use_Shorter_AutoShow, &use_CloudQuest_AutoShow, &use_Tournament_AutoShow};
}

DevSetting* DevSetting::Place() {
    engine::GameObject* go = engine::GameObject::Create("DevSetting");
    // `Awake` reads the fields, so they must be filled before activation; waking ahead of the loop
    // would copy their initial false values.
    go->SetActive(false);
    auto* dev = go->AddComponent<DevSetting>();
    const auto fields = dev->Fields();
    for (size_t i = 0; i < kSwitchCount; ++i) *fields[i] = CheatKeys::IsOn(StoreKeys()[i]);
    go->SetActive(true);
    return dev;
}

void DevSetting::Awake() {
    isUse_Stop_At_Loading = use_Stop_At_Loading;
    isUse_Faster_Loading = use_Faster_Loading;
    isUse_No_Load_Sound = use_No_Load_Sound;
    isUse_Shorter_AutoShow = use_Shorter_AutoShow;
    isUse_CloudQuest_AutoShow = use_CloudQuest_AutoShow;
    isUse_Tournament_AutoShow = use_Tournament_AutoShow;
    std::string on;
    const auto fields = Fields();
    // With the second and third switches on, the text becomes "use_Faster_Loading,
    // use_No_Load_Sound".
    for (size_t i = 0; i < kSwitchCount; ++i)
        if (*fields[i]) on += (on.empty() ? "" : ", ") + std::string(kNames[i]);
    if (!on.empty()) engine::Log::Info("DevSetting: switches on: " + on);
}

}  // namespace game
