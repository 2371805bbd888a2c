// The start-up scenes' own steps: the held scene switch, the splash's fake bar, the module start, the loading bar
// text and the iOS version gate of the tracking prompt.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/config/dev_setting.h"
#include "game/startup/loading_info_controller.h"
#include "game/startup/scene_loading.h"
#include "test_engine.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::SceneManager;
using StartupScenesTest = engine::TestEngine;

// Runs a held switch from a scene of its own to scene 1 and answers the time it took to activate.
float SwitchSeconds(int framesToLoad) {
    // Set before the load begins, as it decides how many frames the load of scene 1 takes.
    SceneManager::framesToLoad = framesToLoad;
    bool activated = false;
    SceneManager::Register(0, "From", [] {
        struct Loader : engine::Component {
            // The routine belongs to a component of scene 0, so the switch is run by an object of
            // the scene that is being left.
            void Start() override { StartRoutine(C_LoadSceneHeld(1)); }
        };
        GameObject::Create("Loader")->AddComponent<Loader>();
    });
    SceneManager::Register(1, "To", [&activated] { activated = true; });
    SceneManager::LoadScene(0);
    float elapsed = 0;
    // The 30 s cap ends the loop if the switch never comes; the time returned then breaks the
    // caller's upper bound instead of hanging the run.
    while (!activated && elapsed < 30) {
        engine::Engine::Tick(0.02f);
        elapsed += 0.02f;
    }
    return elapsed;
}

TEST_F(StartupScenesTest, ASceneSwitchTakesAtLeastOneSecondAndWaitsForTheLoad) {
    struct Case {
        int framesToLoad;
        float atLeast, below;
    } cases[] = {
        {3, 1.0f, 1.2f},    // loaded in 0.06 s: still a second
        {100, 2.0f, 2.2f},  // loaded after 2 s: activates right then
    };
    for (const Case& c : cases) {
        // Clears the scene the previous case ended in, so that each switch is timed from a fresh
        // engine.
        engine::Engine::Reset();
        float seconds = SwitchSeconds(c.framesToLoad);
        EXPECT_GE(seconds, c.atLeast) << c.framesToLoad;
        EXPECT_LT(seconds, c.below) << c.framesToLoad;
        EXPECT_GE(log->Count("Active scene"), 1);
    }
    // The setting is static and the last case left 100 in it.
    SceneManager::framesToLoad = 3;
}

struct Splash {
    LoadingInfoController* bar;
    SplashLoading* splash;
};

Splash MakeSplash() {
    GameObject* go = GameObject::Create("Splash");
    auto* bar = go->AddComponent<LoadingInfoController>();
    auto* splash = go->AddComponent<SplashLoading>();
    // The layout would bind the bar; here it is linked by hand before the splash's first frame.
    splash->loadingInfoController = bar;
    return {bar, splash};
}

TEST_F(StartupScenesTest, SplashBarFillsByTimeSlowsPastFortyPercentAndStopsAtHalf) {
    // Only the bar's routine: the buffer load would replace this scene after a second.
    DevSetting::isUse_Stop_At_Loading = true;
    Splash s = MakeSplash();
    Step();  // its start passes with the switch on
    DevSetting::isUse_Stop_At_Loading = false;
    // A Ref turns false when its object is destroyed, which the end of this test asks about; the
    // raw pointer could not tell.
    engine::Ref<SplashLoading> splash(s.splash);
    splash->StartRoutine(splash->C_FakeLoad());
    // Up to 0.4 the bar gains 0.1 a second, so four seconds bring it there.
    AdvanceSeconds(4);
    EXPECT_NEAR(s.bar->GetLoadingPercent(), 0.4f, 0.01f);
    AdvanceSeconds(3);  // a third of the speed past 0.4: about 0.5 after 7 s
    EXPECT_NEAR(s.bar->GetLoadingPercent(), 0.5f, 0.02f);
    // At the slower speed 20 s would add about 0.67; the bar has to hold at 0.5 and leave the rest
    // to the loading popup.
    AdvanceSeconds(20);
    EXPECT_FLOAT_EQ(s.bar->GetLoadingPercent(), 0.5f);

    splash->stopLoad->Value = true;
    Step(2);
    EXPECT_FALSE(splash);  // the splash object is gone
    // The routine takes the shared flag back as it ends, otherwise the next splash would stop at
    // once.
    EXPECT_FALSE(StartupVariables::StopLoad()->Value);
}

TEST_F(StartupScenesTest, StopAtLoadingSwitchLeavesTheSplashIdle) {
    DevSetting::isUse_Stop_At_Loading = true;
    bool loaded = false;
    SceneManager::Register(1, "Buffer", [&loaded] { loaded = true; });
    Splash s = MakeSplash();
    // Three seconds are well past the one second after which the buffer scene would load.
    AdvanceSeconds(3);
    DevSetting::isUse_Stop_At_Loading = false;
    EXPECT_FLOAT_EQ(s.bar->GetLoadingPercent(), 0);
    EXPECT_FALSE(loaded);
}

TEST_F(StartupScenesTest, BackEndModulesSwitchOnInChildOrderEveryFifteenHundredths) {
    GameObject* root = GameObject::Create("FirebaseInitManager");
    std::vector<GameObject*> modules;
    for (const char* name : {"A", "B", "C"}) {
        modules.push_back(GameObject::Create(name, root->transform()));
        // The modules start switched off, so that a later active state can come only from the
        // manager.
        modules.back()->SetActive(false);
    }
    root->AddComponent<FirebaseInitManager>();
    // Frames of 0.01 s keep the measured times within one frame of the due time, hence the
    // tolerance of 0.011. The 60 frames cover 0.6 s, past the last module at 0.45.
    frameDelta = 0.01f;
    // -1 marks a module not seen active yet, so the first frame it is on is the one kept.
    std::vector<float> on(3, -1);
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        for (int i = 0; i < 3; ++i)
            if (on[i] < 0 && modules[i]->activeSelf()) on[i] = engine::Time::time;
    }
    // The first module waits its 0.15 s too; none starts with the manager.
    EXPECT_NEAR(on[0], 0.15f, 0.011f);
    EXPECT_NEAR(on[1], 0.30f, 0.011f);
    EXPECT_NEAR(on[2], 0.45f, 0.011f);
}

TEST_F(StartupScenesTest, LoadingBarTextIsTheWholePercentOfTheClampedValue) {
    GameObject* go = GameObject::Create("Bar");
    auto* fill = GameObject::Create("Fill", go->transform())->AddComponent<engine::RectTransform>();
    auto* text = GameObject::Create("Percent", go->transform())->AddComponent<engine::Text>();
    auto* bar = go->AddComponent<LoadingInfoController>();
    bar->slider = fill;
    bar->percentText = text;
    // The percent is cut, not rounded, so 99.9 shows 99% and 100% appears only when full. 0.29f
    // lies slightly under 0.29 and must still show 29%, not 28%. Values outside 0 to 1 are clamped
    // before they are stored: -0.5 becomes 0 and 1.7 becomes 1.
    struct Case {
        float value;
        const char* shown;
        float stored;
    } cases[] = {{0.999f, "99%", 0.999f}, {0.29f, "29%", 0.29f}, {1, "100%", 1}, {-0.5f, "0%", 0}, {1.7f, "100%", 1}};
    for (const Case& c : cases) {
        bar->SetLoadingPercent(c.value);
        bar->UpdateInfo();
        EXPECT_EQ(text->text(), c.shown) << c.value;
        EXPECT_FLOAT_EQ(bar->GetLoadingPercent(), c.stored);
        // The fill is drawn by its right anchor, which follows the stored value and not the cut
        // percent.
        EXPECT_FLOAT_EQ(fill->anchorMax().x, c.stored);
    }
}

TEST_F(StartupScenesTest, TrackingPromptAppliesFromIosFourteenPointFive) {
    // Only the first two numbers decide, so 14.4.9 stays below 14.5. "15 (beta)" passes on its
    // leading number; "14.a" has no readable second number and fails, as do texts without any
    // number.
    struct Case {
        const char* version;
        bool asks;
    } cases[] = {{"14.5", true},      {"14.4.1", false}, {"14.4.9", false}, {"17.0", true},
                 {"15 (beta)", true}, {"14.a", false},   {"", false},       {"letters", false}};
    for (const Case& c : cases) EXPECT_EQ(IsIosVersionForTrackingPrompt(c.version), c.asks) << c.version;
}

}  // namespace
}  // namespace game::test
