/*
 * Checks which camera a canvas reports for events as its render mode and assigned world camera
 * change.
 */
#include <gtest/gtest.h>

#include "engine/scene/camera.h"
#include "engine/ui/canvas.h"
#include "test_engine.h"

namespace engine {
namespace {

using WorldSpaceCanvasTest = TestEngine;

TEST_F(WorldSpaceCanvasTest, AWorldSpaceCanvasMapsItsPointsThroughItsCamera) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* go = GameObject::Create("Label");
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    EXPECT_EQ(canvas->eventCamera(), nullptr);
    canvas->SetWorldCamera(cam);
    EXPECT_EQ(canvas->eventCamera(), cam);
    // Overlay mode reports no event camera although cam was assigned before, so the answer depends
    // on the mode as well.
    canvas->SetScreenSpaceOverlay();
    EXPECT_EQ(canvas->eventCamera(), nullptr);
}

}  // namespace
}  // namespace engine
