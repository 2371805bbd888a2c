/*
 * Implements what drawn elements share (finding their canvas, their alpha and their hit test) and
 * the sizing rules of images. Positions and sizes come from the object's RectTransform, while
 * canvas and group alpha are looked up through the hierarchy on each call, with no cached result
 * to refresh after reparenting.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

Graphic::Graphic() = default;
// Lists the fields by hand: a new field must be added here, or copies silently get its default.
Graphic::Graphic(const Graphic& o)
    : Component(o),
      color(o.color),
      raycastTarget(o.raycastTarget),
      maskable(o.maskable),
      tint(o.tint),
      material(o.material),
      materialEffectAmount(o.materialEffectAmount) {}

void Graphic::Awake() { gameObject()->AddComponent<RectTransform>(); }

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Starts at the object itself and skips disabled canvases, so a graphic under a disabled nested
// canvas belongs to the next enabled one above.
Canvas* Graphic::canvas() const {
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

// Leaves out `tint`, whose alpha is a separate factor.
float Graphic::EffectiveAlpha() const { return color.a * CanvasGroup::EffectiveAlpha(gameObject()); }

bool Graphic::Raycast(Vector2 screenPoint, const ScreenCamera* eventCamera) const {
    return ui::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

void Image::SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

void Image::SetNativeSize() {
    const SpritePtr& s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    float m = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
    // Bringing both anchors to one point takes the parent's size out of the result, so the size
    // delta below is the full size.
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    rt->SetSizeDelta({s->width / m, s->height / m});
}

// For a square sprite in a 200 x 100 rectangle, the ratios are 1 and 2, so the width shrinks to
// 100 and x moves by 100 * pivot.x, or 50 for a centred pivot. Empty sprites or rectangles return
// early, which also avoids dividing by zero.
Rect Image::GetDrawingRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    const SpritePtr& s = activeSprite();
    if (!preserveAspect || !s || s->width <= 0 || s->height <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = s->width / s->height, rectRatio = r.width / r.height;
    Vector2 pivot = rt->pivot();
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

float Image::preferredWidth() const {
    const SpritePtr& s = activeSprite();
    // A multiplier of zero or less counts as 1; a 100 wide sprite with multiplier 2 prefers 50.
    return s ? s->width / (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1) : 0;
}

float Image::preferredHeight() const {
    const SpritePtr& s = activeSprite();
    return s ? s->height / (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1) : 0;
}

}  // namespace engine
