/*
 * Builds tweens for UI properties, each from a getter, a setter and an end value handed to one
 * shared helper. Every function first checks its target; a null one logs a warning and yields a
 * default Tween instead of a running animation. The getters and setters capture the raw target
 * pointer, which does not keep the object alive, so it must be valid whenever they run. Where a
 * control has a setter method the tween writes through it, while colours and group alpha are plain
 * field writes.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

// Must run before the lambdas are built into a tween, because they dereference the target without
// a check of their own.
bool Check(const void* target) {
    if (target) return true;
    Log::Warning("Tween: no UI target to tween");
    return false;
}

// T is named explicitly by the caller because it selects the interpolated type; the two callables
// are deduced. The property string labels which value of the target is being driven, so one object
// can carry tweens on several properties.
template <typename T, typename G, typename S>
Tween Value(const Object* target, const char* property, G getter, S setter, T end, float duration,
            bool snapping = false) {
    return Tweens::To<T>(std::move(getter), std::move(setter), end, duration)
        .SetTarget(target)
        .SetSnapping(snapping)
        .SetProperty(property);
}

}  // namespace

Tween DOFade(Graphic* g, float endAlpha, float duration) {
    if (!Check(g)) return {};
    return Value<float>(
        g, "color.a", [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha, duration);
}

Tween DOFade(CanvasGroup* group, float endAlpha, float duration) {
    if (!Check(group)) return {};
    return Value<float>(
        group, "alpha", [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, endAlpha, duration);
}

// Writes the whole colour including alpha, so it competes with a DOFade running on the same
// graphic.
Tween DOColor(Graphic* g, Color endColor, float duration) {
    if (!Check(g)) return {};
    return Value<Color>(
        g, "color", [g] { return g->color; }, [g](Color c) { g->color = c; }, endColor, duration);
}

Tween DOFillAmount(Image* image, float endAmount, float duration) {
    if (!Check(image)) return {};
    return Value<float>(
        image, "fillAmount", [image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); },
        Mathf::Clamp01(endAmount), duration);
}

Tween DOAnchorPos(RectTransform* rect, Vector2 end, float duration, bool snapping) {
    if (!Check(rect)) return {};
    return Value<Vector2>(
        rect, "anchoredPosition", [rect] { return rect->anchoredPosition(); },
        [rect](Vector2 v) { rect->SetAnchoredPosition(v); }, end, duration, snapping);
}

// Reads x afresh through the getter and writes through the x setter, so it needs no end value for
// y.
Tween DOAnchorPosX(RectTransform* rect, float end, float duration, bool snapping) {
    if (!Check(rect)) return {};
    return Value<float>(
        rect, "anchoredPosition.x", [rect] { return rect->anchoredPosition().x; },
        [rect](float v) { rect->SetAnchoredPositionX(v); }, end, duration, snapping);
}

Tween DOAnchorPosY(RectTransform* rect, float end, float duration, bool snapping) {
    if (!Check(rect)) return {};
    return Value<float>(
        rect, "anchoredPosition.y", [rect] { return rect->anchoredPosition().y; },
        [rect](float v) { rect->SetAnchoredPositionY(v); }, end, duration, snapping);
}

Tween DOSizeDelta(RectTransform* rect, Vector2 end, float duration, bool snapping) {
    if (!Check(rect)) return {};
    return Value<Vector2>(
        rect, "sizeDelta", [rect] { return rect->sizeDelta(); }, [rect](Vector2 v) { rect->SetSizeDelta(v); }, end,
        duration, snapping);
}

Tween DOVerticalNormalizedPos(ScrollRect* scroll, float end, float duration, bool snapping) {
    if (!Check(scroll)) return {};
    return Value<float>(
        scroll, "verticalNormalizedPosition", [scroll] { return scroll->verticalNormalizedPosition(); },
        [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); }, end, duration, snapping);
}

Tween DOHorizontalNormalizedPos(ScrollRect* scroll, float end, float duration, bool snapping) {
    if (!Check(scroll)) return {};
    return Value<float>(
        scroll, "horizontalNormalizedPosition", [scroll] { return scroll->horizontalNormalizedPosition(); },
        [scroll](float v) { scroll->SetHorizontalNormalizedPosition(v); }, end, duration, snapping);
}

Tween DONormalizedPos(ScrollRect* scroll, Vector2 end, float duration, bool snapping) {
    if (!Check(scroll)) return {};
    return Value<Vector2>(
        scroll, "normalizedPosition", [scroll] { return scroll->normalizedPosition(); },
        [scroll](Vector2 v) { scroll->SetNormalizedPosition(v); }, end, duration, snapping);
}

// Each step goes through SetValue, so whatever that setter does on a change also happens during
// the animation, not just at its end.
Tween DOValue(Slider* slider, float end, float duration, bool snapping) {
    if (!Check(slider)) return {};
    return Value<float>(
        slider, "value", [slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v); }, end,
        duration, snapping);
}

}  // namespace engine
