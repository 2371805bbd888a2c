/*
 * Turns drags, wheel steps, glide and normalised-position setters into moves of the content's
 * anchored position. UpdateBounds measures view and content in the view's local space,
 * CalculateOffset says how far a proposed move would leave a gap at an edge, and the mover applies
 * that correction according to the movement type. Pointer handlers move the content at once, while
 * LateUpdate runs the glide and the spring back and then compares against the last captured state
 * to raise onValueChanged. That captured state is also the base for measuring drag velocity, so it
 * must be refreshed after the velocity is computed.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Gives the overshoot to show for a raw overshoot, keeping its sign. It grows ever more slowly and
// stays below viewSize: 100 past the edge of a 1000 view gives (1 - 1 / 1.055) * 1000, about 52. A
// zero view size returns 0 to avoid the division.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize == 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

ScrollRect::ScrollRect(const ScrollRect& o)
    : Cloneable<ScrollRect>(o),
      horizontal(o.horizontal),
      vertical(o.vertical),
      movementType(o.movementType),
      elasticity(o.elasticity),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate),
      scrollSensitivity(o.scrollSensitivity),
      routeCrossDragsToParent(o.routeCrossDragsToParent) {
    // Each part is copied along with the owner it came from, and Awake passes the new owner to
    // Rebind. Listeners, velocity, drag state and the captured state are not carried over.
    content.CopyFrom(o.content, &o);
    viewport.CopyFrom(o.viewport, &o);
}

void ScrollRect::Awake() {
    gameObject()->AddComponent<RectTransform>();
    content.Rebind(this);
    viewport.Rebind(this);
}

// A drag cut short by disabling may get no end event, so both modes are dropped here; a stale
// dragging_ would keep LateUpdate from gliding or springing back.
void ScrollRect::OnDisable() {
    dragging_ = false;
    routing_ = false;
    velocity_ = {};
}

// Can return null when there is no viewport and the object's transform is not a RectTransform.
RectTransform* ScrollRect::viewRect() const {
    if (viewport) return viewport.get();
    return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view) return;
    Rect vr = view->rect();
    viewBounds_ = {vr.min(), vr.max()};
    if (!c) {
        contentBounds_ = {};
        return;
    }
    // The corners go through world space into the view's space, so scale or rotation of the
    // content is included in the box around them.
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Vector2 lo{Mathf::Infinity, Mathf::Infinity}, hi{-Mathf::Infinity, -Mathf::Infinity};
    for (auto& w : corners) {
        Vector3 l = view->InverseTransformPoint(w);
        lo = {std::fmin(lo.x, l.x), std::fmin(lo.y, l.y)};
        hi = {std::fmax(hi.x, l.x), std::fmax(hi.y, l.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vector2 size = hi - lo, center = (lo + hi) * 0.5f;
    Vector2 excess = viewBounds_.size() - size;
    Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        if (At(excess, a) > 0) {
            // The padding is added on the side away from the pivot. With a view of 100 and content
            // at 0..60 with pivot 0, the excess is 40, the centre moves from 30 to 50 and the
            // bounds become 0..100, so the pivot edge stays put.
            At(center, a) -= At(excess, a) * (At(pivot, a) - 0.5f);
            At(size, a) = At(viewBounds_.size(), a);
        }
    }
    contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

// Returns the extra shift that closes a gap at an edge after the content moves by delta, or zero
// when none is needed. View 0..100 with content at 10..210 gives minOffset -10, so the content
// must go 10 left. Differences within 0.001 are ignored as rounding noise. If both edges show a
// gap, the left edge wins on x and the top edge on y. An axis that does not scroll gets no
// correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min, max = contentBounds_.max;
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        float maxOffset = viewBounds_.max.x - max.x, minOffset = viewBounds_.min.x - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        float maxOffset = viewBounds_.max.y - max.y, minOffset = viewBounds_.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// An axis that does not scroll keeps its current coordinate, whatever the caller asks for. Bounds
// are measured again after a real move, so later calculations see the new place.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    if (!horizontal) position.x = cur.x;
    if (!vertical) position.y = cur.y;
    if (position != cur) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

// Refreshes the bounds first, so the answer is current even between frames; the const_cast exists
// for those cached fields. View 0..100 with content -50..150 gives (0 + 50) / (200 - 100) = 0.5.
float ScrollRect::GetNormalizedPosition(int axis) const {
    auto* self = const_cast<ScrollRect*>(this);
    self->UpdateBounds();
    float contentSize = At(contentBounds_.size(), axis), viewSize = At(viewBounds_.size(), axis);
    float viewMin = At(viewBounds_.min, axis), contentMin = At(contentBounds_.min, axis);
    // UpdateBounds pads small content to the view's size, so it lands here, which also avoids
    // dividing by a zero or tiny difference.
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
        return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPositionAxis(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    // Without a captured state RaiseIfMoved would only record one and return, so the first set
    // would raise no event.
    if (!hasPrev_) CapturePrev();
    if (movementType == MovementType::Clamped) value = Mathf::Clamp01(value);
    float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
    // At value 0 the minimum edges meet; at 1 the content's minimum lies the whole hidden length
    // before the view's. With view 0..100 and content 200 long, value 1 puts the content at
    // -100..100.
    float contentMinTarget = At(viewBounds_.min, axis) - value * hidden;
    float shift = contentMinTarget - At(contentBounds_.min, axis);
    // Shifts this small count as already there: no move, no event, and the glide goes on.
    if (std::fabs(shift) <= 0.01f) return;
    Vector2 pos = c->anchoredPosition();
    At(pos, axis) += shift;
    c->SetAnchoredPosition(pos);
    velocity_ = {};  // a jump stops the glide on that axis
    UpdateBounds();
    RaiseIfMoved();
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPositionAxis(v.x, 0);
    SetNormalizedPositionAxis(v.y, 1);
}

void ScrollRect::CapturePrev() {
    if (!content) return;
    UpdateBounds();
    prevPosition_ = content->anchoredPosition();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

// Compares position and both bounds, so a resized view or content also raises the event. The first
// call only records a baseline.
void ScrollRect::RaiseIfMoved() {
    RectTransform* c = content.get();
    if (!c) return;
    if (!hasPrev_) {
        CapturePrev();
        return;
    }
    bool moved = c->anchoredPosition() != prevPosition_ || viewBounds_.min != prevViewBounds_.min ||
                 viewBounds_.max != prevViewBounds_.max || contentBounds_.min != prevContentBounds_.min ||
                 contentBounds_.max != prevContentBounds_.max;
    // Captured before the event, so a listener that scrolls again is compared with the new state
    // and does not report this move twice.
    CapturePrev();
    if (moved) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (routeCrossDragsToParent)
        if (auto* p = ParentHandler<IInitializePotentialDragHandler>()) p->OnInitializePotentialDrag(e);
    // A press stops a running glide, even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled()) return;
    Vector2 d = e.position - e.pressPosition;
    // The direction is judged from the whole travel since the press; an exact diagonal stays with
    // this view. The choice holds until the drag ends.
    if (routeCrossDragsToParent &&
        ((!horizontal && std::fabs(d.x) > std::fabs(d.y)) || (!vertical && std::fabs(d.y) > std::fabs(d.x)))) {
        routing_ = true;
        if (auto* p = ParentHandler<IBeginDragHandler>()) p->OnBeginDrag(e);
        return;
    }
    routing_ = false;
    if (!hasPrev_) CapturePrev();
    UpdateBounds();
    Vector2 local;
    if (!ui::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera, local)) return;
    // The origin is the pointer's place now, not at the press, so the content does not jump by the
    // distance travelled before the drag began.
    pointerStartLocal_ = local;
    contentStartPosition_ = content ? content->anchoredPosition() : Vector2{};
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (routing_) {
        if (auto* p = ParentHandler<IDragHandler>()) p->OnDrag(e);
        return;
    }
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!ui::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera, local)) return;
    UpdateBounds();
    // Worked out from the start of the drag rather than added up per event, so the resistance
    // applied below does not build up.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // This puts the content exactly on the edge, which is all Clamped needs. Elastic then gives
    // back part of the overshoot: an offset of -100 in a 1000 view ends about 52 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (routing_) {
        if (auto* p = ParentHandler<IEndDragHandler>()) p->OnEndDrag(e);
        // Cleared only after the parent has had its end event. A routed drag never set this view's
        // own drag state.
        routing_ = false;
        return;
    }
    // The velocity is kept, and LateUpdate glides on from it.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    if (!hasPrev_) CapturePrev();
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    delta.y *= -1;  // wheel up moves the content down
    if (vertical && !horizontal) {
        // A view with one direction takes the stronger wheel axis, so a sideways wheel can scroll
        // a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Under Elastic the wheel may push past an edge; LateUpdate then pulls the content back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime;
    // With no proposed move this is how far the content is out of place already.
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{}) && dt > 0) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && At(offset, a) != 0) {
                float speed = At(velocity_, a);
                float cur = At(c->anchoredPosition(), a);
                // The spring aims at the edge and updates speed by reference, so the velocity must
                // be stored again for the next frame. It also runs with inertia off.
                At(position, a) = Mathf::SmoothDamp(cur, cur + At(offset, a), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, a) = speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // 1000 falls to 135 at 0.135. Below 1 it is cut to zero, or the decay would never
                // quite end.
                At(velocity_, a) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(velocity_, a)) < 1) At(velocity_, a) = 0;
                At(position, a) += At(velocity_, a) * dt;
            } else {
                At(velocity_, a) = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Measures the pointer's speed while it holds the content, for the glide after release. At
        // dt 0.02 a move of 10 gives 500, and a blend of 0.2 from rest gives 100, which smooths
        // out single jerky frames.
        Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
    }
    // Must come last: it overwrites prevPosition_, which the velocity above is measured from.
    RaiseIfMoved();
}

}  // namespace engine
