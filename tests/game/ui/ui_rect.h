#pragma once
// A sized UI rect under a parent, and a test with one canvas to put them on: the building blocks of the screen and
// widget tests.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "test_engine.h"

namespace game::test {

inline engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                       engine::Vector2 size = {100, 100}) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    return rt;
}

// A test engine with one canvas; `root` is its rect.
class CanvasTest : public engine::TestEngine {
  protected:
    engine::RectTransform* root = nullptr;
    void SetUp() override {
        TestEngine::SetUp();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        root = canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }
};

}  // namespace game::test
