/*
 * Plays a button's press effect by moving, tinting and scaling between values captured once at
 * start. The start step stores the graphic's rest position and two colour lists that run parallel
 * to the list of graphics. The press and release handlers first ask the engine's button whether it
 * is interactable, then go to the pressed values or back to the stored ones.
 */
#include "game/features/missionpass/support_lib/custom_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"
#include "game/features/missionpass/mission_pass_facades.h"
#include "game/ui/screens/layout_builder.h"

namespace MissionPass {

void CustomButton::Start() {
    if (!graphic && isShadowLike) {
        engine::Transform* parent = transform()->parent();
        engine::Log::Error("CustomButton: no graphic under " +
                           (parent ? parent->gameObject()->name : gameObject()->name));
    }
    if (graphic) {
        originPos = graphic->anchoredPosition();
        if (isColorTint) {
            if (maskableGraphics.empty())
                for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true))
                    maskableGraphics.emplace_back(g);
            // The three lists are read by the same index, so both colour lists are rebuilt
            // together. An empty reference still gets a white entry to keep the indexes aligned.
            maskableGraphicsOriginColor.clear();
            maskableGraphicsHoverColor.clear();
            for (const auto& g : maskableGraphics) {
                const engine::Color c = g ? g->color : engine::Color::white();
                maskableGraphicsOriginColor.push_back(c);
                maskableGraphicsHoverColor.push_back(PressedColor(c));
            }
        }
    }
    // Without a button on the same object this stays null, and presses are then answered as on a
    // button that is not interactable.
    _button = gameObject()->GetComponent<engine::Button>();
}

bool CustomButton::Interactable() const { return _button && _button->IsInteractable(); }

void CustomButton::OnPointerDown(engine::PointerEventData&) {
    if (!Interactable()) {
        if (canPlaySoundInActive) MissionPassAudioSystem::PlaySound("ui_decline", false);
        return;
    }
    // The drop is measured from the stored rest position, so repeated presses do not add up: a
    // rest y of 10 with an offset of 22 gives -12 each time.
    if (isShadowLike && graphic) graphic->SetAnchoredPosition(originPos + engine::Vector2{0, -yOffset});
    if (canPlaySoundActive) MissionPassAudioSystem::PlaySound("button", false);
    if (canVibrate) MissionPassVibrateSystem::LightImpact();
    DoColorTint(true);
    DoScale(true);
}

void CustomButton::OnPointerUp(engine::PointerEventData&) {
    if (!Interactable()) return;
    if (isShadowLike && graphic) graphic->SetAnchoredPosition(originPos);
    DoColorTint(false);
    DoScale(false);
}

void CustomButton::DoColorTint(bool animIn) {
    if (!isColorTint) return;
    // With no graphic at start the colour lists stay empty, so the second bound ends the loop at
    // once.
    for (size_t i = 0; i < maskableGraphics.size() && i < maskableGraphicsOriginColor.size(); ++i)
        if (engine::Graphic* g = maskableGraphics[i].get())
            engine::DOColor(g, animIn ? maskableGraphicsHoverColor[i] : maskableGraphicsOriginColor[i],
                            ANIMATION_DURATION);
}

void CustomButton::DoScale(bool animIn) {
    if (!isScale || !graphic) return;
    engine::DOScale(graphic.get(), animIn ? 0.95f : 1.0f, ANIMATION_DURATION);
}

void CustomButton::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* b = go->AddComponent<CustomButton>();
    ctx.Read(fields, "yOffset", b->yOffset);
    ctx.Read(fields, "isShadowLike", b->isShadowLike);
    ctx.Read(fields, "isColorTint", b->isColorTint);
    ctx.Read(fields, "isScale", b->isScale);
    ctx.Part<engine::RectTransform>(fields, "graphic", b, [b](engine::RectTransform* t) { b->graphic = t; });
}

}  // namespace MissionPass
