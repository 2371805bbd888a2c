#pragma once
// Fits `m_panel` to the device's safe area as fractions of its canvas's pixel rectangle; leaves the anchors set in
// the layout when the safe area is the whole canvas.
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace game {
class LayoutContext;
}  // namespace game

namespace MissionPass::SupportLib {

class SafeAreaPanel : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> m_panel;
    engine::Ref<engine::Canvas> canvas;

    void Start() override;
    // The anchors (min, max) for a safe area inside a canvas of `canvasSize` pixels; none when it is the whole.
    static bool Anchors(engine::Rect safe, engine::Vector2 canvasSize, engine::Vector2& min, engine::Vector2& max);
    // Field "panel" (a path; "." is the object itself).
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

}  // namespace MissionPass::SupportLib
