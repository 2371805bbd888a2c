#pragma once
// Effects of the home screen's buttons: icons that pop beside a button, jump along a curve into it and make it
// bounce (`HomeButtonPlusEffect`), and the slide-in of the top and bottom bars (`UIFlyingAnimController`).
//
// Contract:
// - `PlayEffect(amount, ...)` flies min(amount, images) icons, 0.1 s apart; `onComplete` runs once, when the last of
//   them lands. A multiplier above 1 first shows the tag with the base value and the multiplier.
// - Durations marked in the code as scaled are divided by the level controller's speed factor (1 unless set).
// - `DoTaskbarFlyAnim` slides each bar element in from its side to its recorded anchors; the callback runs after
//   the last list entry's slide plus its own delay once more.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/ease.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/screens/extension_methods.h"

namespace game {

class MultiplierTagEffect;

class HomeButtonPlusEffect : public engine::Cloneable<HomeButtonPlusEffect> {
  public:
    engine::Ref<MultiplierTagEffect> multiplierTagEffect;
    engine::Ref<engine::RectTransform> button;
    engine::Ref<engine::RectTransform> posFrom;
    engine::Ref<engine::RectTransform> posTo;
    float upGap = 150;
    float delayEachItem = 0.1f;
    float spaceBetweenItem = 5;
    std::vector<engine::Ref<engine::Image>> images;
    engine::Ref<engine::UIParticleSystem> particle;

    void PlayEffect(int amount, int multiplierValue, int tagDifficulty, std::function<void()> onComplete);
};

struct UIFlyingAnimComponent {
    engine::Ref<engine::RectTransform> rect;
    eDirection flyFromDirection = eDirection::Left;
    engine::Ease ease = engine::Ease::OutCirc;
    float duration = 0.3f;
    float delayTime = 0;
    engine::Vector2 anchorMin, anchorMax;
};

class UIFlyingAnimController : public engine::Cloneable<UIFlyingAnimController> {
  public:
    std::vector<UIFlyingAnimComponent> uiFlyingList;
    // Records the elements' resting anchors.
    void InitAnim();
    void DoTaskbarFlyAnim(std::function<void()> callback);
};

}  // namespace game
