#pragma once
// The press effect of the pass's buttons: while pressed the graphic drops by `yOffset`, darkens and (optionally)
// shrinks, with the "button" sound and a light haptic; a button that is not interactable only plays "ui_decline".
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/event_system.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class RectTransform;
}  // namespace engine

namespace game {
class LayoutContext;
}

namespace MissionPass {

class CustomButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
  public:
    engine::Ref<engine::RectTransform> graphic;
    bool canVibrate = true;
    bool canPlaySoundActive = true;
    bool canPlaySoundInActive = true;
    bool isShadowLike = true;
    bool isColorTint = true;
    bool isScale = false;
    float yOffset = 22;
    // Tinted graphics; every graphic under the button (inactive ones too) when left empty.
    std::vector<engine::Ref<engine::Graphic>> maskableGraphics;
    std::vector<engine::Color> maskableGraphicsOriginColor;
    std::vector<engine::Color> maskableGraphicsHoverColor;
    engine::Vector2 originPos;
    static constexpr float ANIMATION_DURATION = 0.1f;

    void Start() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void DoColorTint(bool animIn);
    void DoScale(bool animIn);
    // The pressed colour: the channels at 60 %, the alpha kept.
    static engine::Color PressedColor(engine::Color c) { return {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a}; }
    // Fields "graphic" (a path), "yOffset", "isShadowLike", "isColorTint", "isScale".
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    bool Interactable() const;
    engine::Ref<engine::Button> _button;
};

}  // namespace MissionPass
