/*
 * Plays one text's pop-in and rise as two parallel tweens. The end of the rise deactivates the
 * object, which is how the pool sees it as free again.
 */
#include "game/gameplay/fx/floating_text_behaviour_no_canvas.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"

namespace game {

// Must be read before the first Play, which sets the scale to zero.
void FloatingTextBehaviourNoCanvas::Awake() { defaultScale = transform()->localScale(); }

void FloatingTextBehaviourNoCanvas::Show(int style) {
    bitmapStyle = style;
    text = originalText;
    if (floatingText) floatingText->SetText(originalText);
}

void FloatingTextBehaviourNoCanvas::Play(const std::string& value, const std::string& iconName, float scale,
                                         int style) {
    originalText = value;
    icon = iconName;
    alpha = 1;
    Show(style);
    // A move left from an earlier play would pull on the same transform and deactivate the object
    // in the middle of the new show.
    scaleTween_.Kill();
    moveTween_.Kill();
    engine::Transform* t = transform();
    t->SetLocalScale(engine::Vector3::zero());
    scaleTween_ = engine::DOScale(t, defaultScale * scale, scaleTime).SetEase(scaleAnimationCurve);
    engine::Ref<engine::GameObject> self = gameObject();
    moveTween_ = engine::DOMove(t, t->position() + offset, time).SetEase(easing).OnComplete([self] {
        if (self) self->SetActive(false);
    });
}

void FloatingTextBehaviourNoCanvas::Activate(const std::string& value, const std::string& iconName, float scale) {
    Play(value, iconName, scale, 1);
}

void FloatingTextBehaviourNoCanvas::ActivateSpecial(const std::string& value, const std::string& iconName,
                                                    float scale) {
    Play(value, iconName, scale, 2);
}

// Changes only the style and label; tweens already running go on.
void FloatingTextBehaviourNoCanvas::SetDisplayTextIsGoad(bool isGoad) {
    isGoal = isGoad;
    Show(isGoad ? 3 : 1);
}

}  // namespace game
