#pragma once
// What the stand-ins' own screens (the ad, the help desk) are built from: a screen-space canvas over the game and
// rectangles placed by anchors.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace services {

// A rectangle `name` under `parent`, anchored between `anchorMin` and `anchorMax`, `size` wider and taller, at `pos`.
inline engine::RectTransform* OverlayRect(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                                          engine::Vector2 anchorMax, engine::Vector2 size, engine::Vector2 pos) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// A canvas `name` under `parent`, drawn at `sortingOrder` (above every game screen), scaled and taking taps.
inline engine::Canvas* OverlayCanvas(const std::string& name, engine::Transform* parent, int sortingOrder) {
    auto* root = engine::GameObject::Create(name, parent);
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    root->AddComponent<engine::CanvasScaler>();
    root->AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

}  // namespace services
