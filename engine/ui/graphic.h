#pragma once
// Drawn UI elements. Every visual property is a plain field the renderer reads; nothing here draws.
//
// A graphic is hit by the pointer when it is active and enabled, `raycastTarget` is on, its canvas has an enabled
// raycaster, no canvas group above blocks raycasts, the point lies inside its rectangle and inside every mask above
// it. Colour alpha does not matter: an invisible full-screen shield still blocks.
#include <string>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_node.h"

namespace engine {

class Canvas;

class Graphic : public Component, public UINode {
  public:
    Kind uiNodeKind() const override { return Kind::Graphic; }
    Graphic();
    Graphic(const Graphic& other);

    Color color = Color::white();
    bool raycastTarget = true;
    // Clipped by masks above it.
    bool maskable = true;
    // Multiplied into the colour when drawn: a selectable's state tint (pressed, disabled...).
    Color tint = Color::white();
    // Shared material by name ("" = default); `materialEffectAmount` is the own copy's "_EffectAmount" (0 normal,
    // 1 grey).
    std::string material;
    float materialEffectAmount = 0;

    // Changes only the alpha, keeping the colour.
    void SetAlpha(float a) { color.a = a; }
    RectTransform* rectTransform() const;
    // The nearest enabled canvas above (or on) this object; null outside any canvas.
    Canvas* canvas() const;
    // Colour alpha times the canvas groups' alpha.
    float EffectiveAlpha() const;
    // Whether a screen point hits it through the canvas's event camera (null for overlays), ignoring what lies
    // above it and the masks; subclasses may narrow the shape.
    virtual bool Raycast(Vector2 screenPoint, const ScreenCamera* eventCamera) const;

    void Awake() override;
};

class Image : public Cloneable<Image, Graphic>, public ILayoutElement {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    // The picture; may be none (then nothing is drawn but the element still takes space and hits).
    SpritePtr sprite;
    // Shown instead of `sprite` while set.
    SpritePtr overrideSprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Fill origin: 0 left / bottom (method dependent), as the toolkit numbers them.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;

    // How a frame (a sprite with no picture: panels, buttons) is drawn, in the rectangle's own units. All defaults
    // draw the plain rounded panel; the style sheet sets the rest by sprite name.
    struct FrameLook {
        float radius = -1;  // corner radius; negative: a fifth of the shorter side, at most 24 screen pixels
        float shadow = 0;   // spread of the soft shadow below (0 none)
        float shade = 0;    // 0 flat .. 1: the top lighter, the bottom darker
        float lip = 0;      // height of the darker lower edge a press closes (a button's depth)
        float header = 0;   // height of the header band across the top (0 none)
        Color headerColor = Color(0, 0, 0, 0.18f);
        float outline = 0;  // width of a light rim inside the edge (0 none)
    };
    FrameLook frame;
    // Held down by the pointer (a selectable sets it): a frame with a lip draws its face pressed in.
    bool pressed = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float v);
    // The sprite drawn: the override when set.
    const SpritePtr& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    // Sprite name of the drawn sprite, "" when none.
    std::string spriteName() const { return activeSprite() ? activeSprite()->name : std::string(); }
    // Resizes the rectangle to the sprite's own size.
    void SetNativeSize();
    // The local rectangle the sprite fills: the whole rectangle, or with `preserveAspect` the largest part of it
    // with the sprite's aspect, centred on the pivot's side as the toolkit places it.
    Rect GetDrawingRect() const;

    // Layout: the sprite's size (scaled by the pixels-per-unit multiplier); 0 without a sprite.
    float preferredWidth() const override;
    float preferredHeight() const override;

  private:
    float fillAmount_ = 1;
};

// A texture by name drawn with a UV rectangle (a scrolling background).
class RawImage : public Cloneable<RawImage, Graphic> {
  public:
    std::string texture;
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine
