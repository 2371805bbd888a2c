#pragma once
// A world-space "+n" text that pops in and rises, then frees itself (deactivates) for its pool.
//
// Contract:
// - `Activate` keeps the text as `originalText` and shows it in bitmap style 1 (`ActivateSpecial`: style 2;
//   `SetDisplayTextIsGoad`: style 3 for a goal, 1 otherwise). Decided: without a digit-sprite component on the
//   object the shown text is the plain text; `bitmapStyle` records the style asked for.
// - The scale goes from 0 to `defaultScale` x scale over `scaleTime` along `scaleAnimationCurve`; at the same time
//   the object moves by `offset` over `time` with `easing`; when the move ends the object deactivates.
#include <string>

#include "engine/template/floating_text.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

namespace game {

class FloatingTextBehaviourNoCanvas : public engine::Cloneable<FloatingTextBehaviourNoCanvas, engine::FloatingText> {
  public:
    engine::Ref<engine::Text> floatingText;       // optional label that shows the text
    engine::Vector3 offset{0, 1.5f, 0};           // how far the text rises
    float time = 1;                               // seconds of the rise
    engine::Ease easing = engine::Ease::OutQuad;  // ease of the rise
    float scaleTime = 0.25f;                      // seconds of the pop-in
    engine::AnimationCurve scaleAnimationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Vector3 defaultScale{1, 1, 1};  // its scale when it woke
    std::string originalText;
    int bitmapStyle = 1;  // digit-sprite style of the shown text

    void Awake() override;
    // Shows and plays a normal text (bitmap style 1).
    void Activate(const std::string& value, const std::string& iconName, float scale);
    // Shows and plays a special text (bitmap style 2).
    void ActivateSpecial(const std::string& value, const std::string& iconName, float scale);
    // Shows the kept text in the goal style (3) or the normal one (1).
    void SetDisplayTextIsGoad(bool isGoad);
    // The text now shown.
    const std::string& shownText() const { return text; }

  private:
    void Play(const std::string& value, const std::string& iconName, float scale, int style);
    void Show(int style);
    engine::Tween scaleTween_;
    engine::Tween moveTween_;
};

}  // namespace game
