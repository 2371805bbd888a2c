#pragma once
// A scroll view: content moved inside a viewport by drags, the wheel, inertia and an elastic return.
//
// Contract (tested in tests/engine/ui/scroll_rect_test.cpp):
// - Movement, elasticity (0.1), inertia (on, deceleration rate 0.135) and scroll sensitivity (1) follow the
//   toolkit's usual rules and defaults; the content is moved through its anchored position (it should be a direct
//   child of the viewport). Inertia and the elastic return run in LateUpdate on unscaled time.
// - Normalised position: 0 bottom / left, 1 top / right; content not larger than the viewport reads 0 or 1 by
//   which side it overhangs. Setting it moves the content at once and clamps to 0..1 under the clamped movement.
// - `onValueChanged` carries the normalised position whenever the content moved (drag, wheel, inertia, elastic
//   return, or a set), at most once per change, raised from LateUpdate or from the setter.
// - Nested hand-off (`routeCrossDragsToParent`, off by default): a drag that begins mostly across this view's only
//   scrolling direction goes to the enclosing drag handlers (begin, drag, end) instead of this view; the initialise
//   step reaches both. The drag handlers are virtual so a subclass can route on its own rules.
#include "engine/core/component.h"
#include "engine/ui/event_system.h"
#include "engine/ui/part_ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ScrollRect : public Cloneable<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    PartRef<RectTransform> content;
    // The visible area; the scroll view's own rectangle when unset.
    PartRef<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    bool routeCrossDragsToParent = false;
    UIEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const { return GetNormalizedPosition(0); }
    float verticalNormalizedPosition() const { return GetNormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 1); }

    RectTransform* viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void Awake() override;
    void OnDisable() override;

  protected:
    // Moves the content (respecting the scroll directions).
    void SetContentAnchoredPosition(Vector2 position);
    // The enclosing handler of a kind (on the parent or above), or null.
    template <typename H>
    H* ParentHandler() const;

  private:
    struct Bounds2 {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        Vector2 center() const { return (min + max) * 0.5f; }
    };
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    float GetNormalizedPosition(int axis) const;
    void SetNormalizedPositionAxis(float value, int axis);
    void CapturePrev();
    void RaiseIfMoved();

    Vector2 velocity_;
    bool dragging_ = false;
    bool routing_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    Bounds2 viewBounds_, contentBounds_;
    Bounds2 prevViewBounds_, prevContentBounds_;
    bool hasPrev_ = false;
};

template <typename H>
H* ScrollRect::ParentHandler() const {
    Transform* p = transform()->parent();
    if (!p) return nullptr;
    GameObject* go = EventSystem::GetEventHandler<H>(p->gameObject());
    if (!go) return nullptr;
    for (auto& c : go->components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) return h;
    return nullptr;
}

}  // namespace engine
