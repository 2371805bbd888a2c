/*
 * Checks that the frame rate display destroys its own object on waking, and that its per-frame
 * step turns a smoothed frame time into a whole rate.
 */
#include "game/core/services/tamsel_libs_fps_display.h"

#include <gtest/gtest.h>

#include "test_engine.h"

namespace {

class FPSDisplayTest : public engine::TestEngine {};

TEST_F(FPSDisplayTest, RemovesItselfWhenItWakes) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create("FPS");
    go->AddComponent<TamselLibs::FPSDisplay>();
    Step();
    EXPECT_FALSE(go);
}

TEST_F(FPSDisplayTest, StepShowsTheSmoothedRate) {
    auto* go = engine::GameObject::Create("FPS");
    go->SetActive(false);  // never woken: the step can be driven by hand
    auto* display = go->AddComponent<TamselLibs::FPSDisplay>();
    display->fpsText = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    // Equal to the fixture's 0.02 s frame, so smoothing has nothing to move, and 1 / 0.02 gives
    // 50.
    display->deltaTime = 0.02f;
    Step();
    display->Update();
    EXPECT_EQ(display->fpsText->text(), "50 FPS");
    EXPECT_EQ(display->_lastFPS, 50);
}

}  // namespace
