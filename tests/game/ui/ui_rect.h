#pragma once
// A sized UI rect under a parent: the building block of the screen and widget tests.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace game::test {

inline engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                       engine::Vector2 size = {100, 100}) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    return rt;
}

}  // namespace game::test
