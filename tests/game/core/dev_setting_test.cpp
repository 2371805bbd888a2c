/*
 * Checks that DevSetting copies its instance switches to static flags at the moment it wakes, and
 * not afterwards.
 */
#include "game/core/config/dev_setting.h"

#include <gtest/gtest.h>

#include "test_engine.h"

namespace {

class DevSettingTest : public engine::TestEngine {};

TEST_F(DevSettingTest, DevSettingCopiesItsSwitchesWhenItWakes) {
    auto* go = engine::GameObject::Create("Dev");
    // The object is inactive before the component is added, so the switch can be set before
    // waking; activation then triggers the copy.
    go->SetActive(false);
    auto* dev = go->AddComponent<game::DevSetting>();
    dev->use_No_Load_Sound = true;
    EXPECT_FALSE(game::DevSetting::isUse_No_Load_Sound);
    go->SetActive(true);
    EXPECT_TRUE(game::DevSetting::isUse_No_Load_Sound);
    dev->use_No_Load_Sound = false;  // later changes are not seen
    EXPECT_TRUE(game::DevSetting::isUse_No_Load_Sound);
    EXPECT_FALSE(game::DevSetting::isUse_Faster_Loading);
}

}  // namespace
