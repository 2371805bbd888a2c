#pragma once
// Tween shortcuts on UI targets, built on the engine's tween core. The component passed is the tween's target (kill
// or pause them with `Tweens::Kill(component)`); a tween whose component is destroyed ends without touching it.
//
//   DOFade(image, 0, 0.3f);                        // alpha only, the colour kept
//   DOAnchorPosY(rect, -200, 0.25f).SetEase(Ease::OutQuad);
//   DOVerticalNormalizedPos(scroll, 1, 0.4f);       // 1 top, 0 bottom
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class Slider;

// Alpha of an image or text (any graphic), or of a canvas group.
Tween DOFade(Graphic* graphic, float endAlpha, float duration);
Tween DOFade(CanvasGroup* group, float endAlpha, float duration);
// Colour (alpha included) of a graphic.
Tween DOColor(Graphic* graphic, Color endColor, float duration);
Tween DOFillAmount(Image* image, float endAmount, float duration);
Tween DOAnchorPos(RectTransform* rect, Vector2 end, float duration, bool snapping = false);
Tween DOAnchorPosX(RectTransform* rect, float end, float duration, bool snapping = false);
Tween DOAnchorPosY(RectTransform* rect, float end, float duration, bool snapping = false);
Tween DOSizeDelta(RectTransform* rect, Vector2 end, float duration, bool snapping = false);
// Scroll positions (0..1).
Tween DOVerticalNormalizedPos(ScrollRect* scroll, float end, float duration, bool snapping = false);
Tween DOHorizontalNormalizedPos(ScrollRect* scroll, float end, float duration, bool snapping = false);
Tween DONormalizedPos(ScrollRect* scroll, Vector2 end, float duration, bool snapping = false);
// A slider's value.
Tween DOValue(Slider* slider, float end, float duration, bool snapping = false);

}  // namespace engine
