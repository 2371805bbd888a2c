#pragma once
// Small builders for UI tests: a screen-covering canvas and rectangles placed in it.
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen.h"
#include "test_engine.h"

namespace engine::testing {

inline Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    go->AddComponent<CanvasScaler>();
    go->AddComponent<GraphicRaycaster>();
    return c;
}

// A rectangle of `size` centred at `pos` (anchored at the parent's centre).
inline RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 pos = {},
                               Vector2 size = {100, 100}) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

inline Image* MakeImage(const std::string& name, Transform* parent, Vector2 pos = {}, Vector2 size = {100, 100}) {
    return MakeRect(name, parent, pos, size)->gameObject()->AddComponent<Image>();
}

}  // namespace engine::testing
