#include "game/core/config/dev_setting.h"

#include "engine/core/static_reset.h"

namespace game {

namespace {
engine::StaticReset resetFlags{[] {
    DevSetting::isUse_Stop_At_Loading = false;
    DevSetting::isUse_Faster_Loading = false;
    DevSetting::isUse_No_Load_Sound = false;
    DevSetting::isUse_Shorter_AutoShow = false;
    DevSetting::isUse_CloudQuest_AutoShow = false;
    DevSetting::isUse_Tournament_AutoShow = false;
}};
}  // namespace

void DevSetting::Awake() {
    isUse_Stop_At_Loading = use_Stop_At_Loading;
    isUse_Faster_Loading = use_Faster_Loading;
    isUse_No_Load_Sound = use_No_Load_Sound;
    isUse_Shorter_AutoShow = use_Shorter_AutoShow;
    isUse_CloudQuest_AutoShow = use_CloudQuest_AutoShow;
    isUse_Tournament_AutoShow = use_Tournament_AutoShow;
}

}  // namespace game
