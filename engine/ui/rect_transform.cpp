/*
 * Keeps the stored layout values of a UI rectangle and its derived local position and size in
 * step. Setters call Sync first, so that the old state is settled against the current parent, then
 * change a stored value and call Recalculate, which writes the local position and hands a changed
 * rectangle down to the child rectangles. Moves made through the transform arrive in
 * OnTransformChanged, which works backwards from local to anchored position. The functions in ui
 * project a screen point onto the rectangle's plane and test it in local space.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/screen_camera.h"

namespace engine {

// Reads the original through anchoredPosition() and rect(), which Sync it first; its raw fields
// could still be unset or belong to an earlier parent. lastParent_ stays null, so the copy's first
// Sync under a parent recalculates from the copied anchored position.
RectTransform::RectTransform(const RectTransform& o)
    : Cloneable<RectTransform, Transform>(o),
      anchorMin_(o.anchorMin_),
      anchorMax_(o.anchorMax_),
      pivot_(o.pivot_),
      sizeDelta_(o.sizeDelta_),
      anchoredPosition_(o.anchoredPosition()),
      rect_(o.rect()),
      synced_(true),
      keepAnchoredChanges_(2) {}

Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent_)) return p->rect();
    return {};
}

// Works in the parent's local space. With anchors 0 to 1, pivot 0.5 and a parent rectangle from
// -50 to 50, the point is -50 + 0.5 * 100 = 0, the parent's centre.
Vector2 RectTransform::ReferencePoint(const Rect& pr) const {
    Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
              anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + a.x * pr.width, pr.y + a.y * pr.height};
}

void RectTransform::Sync() const {
    if (synced_ && lastParent_ == parent_) return;
    // First use after AddComponent (or a parent change nobody reported): keep the current placement.
    auto* self = const_cast<RectTransform*>(this);
    // Only a rectangle that was never synced takes its anchored position from the local one. After
    // a mere parent change the anchored position stands and the local position is recomputed from
    // it.
    if (!synced_) anchoredPosition_ = Vector2{localPosition_.x, localPosition_.y} - ReferencePoint(ParentRect());
    self->Recalculate();
}

void RectTransform::Recalculate() {
    Rect pr = ParentRect();
    Vector2 size{(anchorMax_.x - anchorMin_.x) * pr.width + sizeDelta_.x,
                 (anchorMax_.y - anchorMin_.y) * pr.height + sizeDelta_.y};
    Rect r{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    Vector2 local = ReferencePoint(pr) + anchoredPosition_;
    // Must be set before the children are visited: they read this rectangle through rect(), whose
    // Sync would otherwise start the calculation again.
    lastParent_ = parent_;
    synced_ = true;
    syncedLocal_ = local;
    if (local.x != localPosition_.x || local.y != localPosition_.y) {
        localPosition_.x = local.x;
        localPosition_.y = local.y;
        // The flag makes OnTransformChanged ignore this write, which already matches the anchored
        // position.
        syncing_ = true;
        Touch();
        syncing_ = false;
    }
    // Children depend on this rectangle's size and origin, not on where it sits, so a pure move
    // ends here without a version bump or a walk down the tree.
    if (r == rect_) return;
    rect_ = r;
    ++rectVersion_;
    for (Transform* c : children_)
        if (auto* rc = dynamic_cast<RectTransform*>(c)) {
            // Sync lets a child that was never synced adopt its current placement first. For one
            // already synced it does nothing, so Recalculate is what applies the new parent size.
            rc->Sync();
            rc->Recalculate();
        }
}

void RectTransform::OnTransformChanged() {
    if (syncing_) return;
    if (keepAnchoredChanges_ > 0) {
        --keepAnchoredChanges_;
        Recalculate();
        return;
    }
    if (!synced_) {
        Sync();
        return;
    }
    Vector2 local{localPosition_.x, localPosition_.y};
    // A local position differing from the last one written here means somebody moved the object,
    // so the anchored position is re-derived, against the new parent if that changed too. If only
    // the parent changed, the anchored position is kept and the local one follows. A change to
    // neither, such as a rotation, needs no work.
    bool moved = local != syncedLocal_;
    bool reparented = parent_ != lastParent_;
    if (moved) anchoredPosition_ = local - ReferencePoint(ParentRect());
    if (moved || reparented) Recalculate();
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition_.z};
}

Rect RectTransform::rect() const {
    Sync();
    return rect_;
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Recalculate();
}

void RectTransform::SetPivot(Vector2 v) {
    Sync();
    pivot_ = v;
    Recalculate();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    anchoredPosition_ = v;
    Recalculate();
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    Sync();
    anchoredPosition_ = {v.x, v.y};
    // Recalculate compares only x and y, so a change of z has to be announced here.
    if (localPosition_.z != v.z) {
        localPosition_.z = v.z;
        syncing_ = true;
        Touch();
        syncing_ = false;
    }
    Recalculate();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Sync();
    sizeDelta_ = v;
    Recalculate();
}

Vector2 RectTransform::offsetMin() const {
    Vector2 a = anchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Moves the lower-left corner and leaves the upper-right one in place. With position 10, size 100
// and pivot 0.5 the offsets are -40 and 60; setting the minimum to -30 gives size 90 and position
// 15, and the maximum is still 15 + 45 = 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 off = v - offsetMin();
    Sync();
    sizeDelta_ -= off;
    anchoredPosition_ += Vector2{off.x * (1 - pivot_.x), off.y * (1 - pivot_.y)};
    Recalculate();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 off = v - offsetMax();
    Sync();
    sizeDelta_ += off;
    anchoredPosition_ += Vector2{off.x * pivot_.x, off.y * pivot_.y};
    Recalculate();
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = {r.x, r.y, 0};
    out[1] = {r.x, r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    for (int i = 0; i < 4; ++i) out[i] = TransformPoint(out[i]);
}

Rect RectTransform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Rotation or negative scale can put any corner at an extreme, so all four are compared.
    for (int i = 1; i < 4; ++i) {
        x0 = std::fmin(x0, c[i].x);
        x1 = std::fmax(x1, c[i].x);
        y0 = std::fmin(y0, c[i].y);
        y1 = std::fmax(y1, c[i].y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    int i = static_cast<int>(axis);
    float parentSize = i == 0 ? ParentRect().width : ParentRect().height;
    float anchorSpan = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    // For a parent 200 wide and anchors 0.25 to 0.75, the anchors already span 100, so a size of
    // 150 stores a delta of 50.
    float delta = size - parentSize * anchorSpan;
    if (i == 0)
        sizeDelta_.x = delta;
    else
        sizeDelta_.y = delta;
    Recalculate();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    bool fromMax = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromMax ? 1.0f : 0.0f;
    if (horizontal) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        // Right edge, inset 10, size 100, pivot 0.5: the pivot lands at -60 from the parent's
        // right edge, which puts the rectangle's own right edge at -10.
        anchoredPosition_.x = fromMax ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        anchoredPosition_.y = fromMax ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    }
    Recalculate();
}

namespace ui {

bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const ScreenCamera* camera,
                                        Vector3& worldPoint) {
    if (!rect) return false;
    if (!camera) {
        // Overlay: screen pixels are world units; project onto the rectangle's plane along z.
        Vector3 n = rect->rotation() * Vector3::back();
        Vector3 o = rect->position();
        Vector3 p{screenPoint.x, screenPoint.y, 0};
        // The plane is seen edge-on, so no single z fits the point; worldPoint is left untouched.
        if (std::fabs(n.z) < 1e-6f) return false;
        p.z = o.z - (n.x * (p.x - o.x) + n.y * (p.y - o.y)) / n.z;
        worldPoint = p;
        return true;
    }
    // Two depths under the same pixel give the view ray, with t = 0 at the first point. This
    // serves perspective and orthographic cameras alike.
    Vector3 a = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    Vector3 b = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1.0f});
    Vector3 dir = b - a;
    Vector3 n = rect->rotation() * Vector3::back();
    float den = Vector3::Dot(dir, n);
    if (std::fabs(den) < 1e-9f) return false;
    float t = Vector3::Dot(rect->position() - a, n) / den;
    worldPoint = a + dir * t;
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const ScreenCamera* camera,
                                        Vector2& localPoint) {
    Vector3 w;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, w)) return false;
    Vector3 l = rect->InverseTransformPoint(w);
    localPoint = {l.x, l.y};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const ScreenCamera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    Rect r = rect->rect();
    // Tested in local space, so rotation and scale are accounted for. The borders count as inside,
    // so a point on an edge shared by two rectangles hits both.
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

Vector2 WorldToScreenPoint(const ScreenCamera* camera, Vector3 worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

}  // namespace ui

}  // namespace engine
