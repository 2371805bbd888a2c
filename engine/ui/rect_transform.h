#pragma once
// The UI rectangle: a Transform placed by anchors and pivot inside its parent's rectangle.
//
// Contract (tested in tests/engine/ui/rect_transform_test.cpp):
// - The anchored position is the stored value; the local position follows it: local.xy = the parent rectangle's
//   point at lerp(anchorMin, anchorMax, pivot) + anchoredPosition. Setting the local or world position re-derives
//   the anchored position. A parent without a rectangle counts as a zero rectangle at its origin.
// - rect size = (anchorMax - anchorMin) x parent size + sizeDelta; rect origin = -pivot x size.
// - When a rectangle changes size, its child rectangles keep their anchored positions and size deltas and follow at
//   once (no frame needed).
// - Re-parenting with worldPositionStays=false keeps the anchored position (templates keep their placement under any
//   parent); with true it keeps the world position. Instantiated copies keep the original's anchored position.
// - World corners run bottom-left, top-left, top-right, bottom-right.
#include "engine/core/transform.h"
#include "engine/math/rect.h"

namespace engine {

class ScreenCamera;

class RectTransform : public Cloneable<RectTransform, Transform> {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    RectTransform(const RectTransform& other);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const;
    Vector3 anchoredPosition3D() const;
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    // Both anchors at once (one recomputation).
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition().y}); }
    void SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition().x, y}); }
    void SetAnchoredPosition3D(Vector3 v);
    void SetSizeDelta(Vector2 v);

    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rectangle in local space (origin at -pivot x size).
    Rect rect() const;
    float width() const { return rect().width; }
    float height() const { return rect().height; }
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;
    // Axis-aligned bounds of the world corners, in world units (screen pixels under an overlay canvas).
    Rect worldRect() const;

    // Sets the size along one axis keeping the anchors (sizeDelta adjusts for stretched anchors).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge with an inset and a size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Counts every change of the rectangle's size or origin (draw caches compare it).
    uint64_t rectVersion() const { return rectVersion_; }

  protected:
    void OnTransformChanged() override;

  private:
    void Sync() const;
    void Recalculate();
    Rect ParentRect() const;
    Vector2 ReferencePoint(const Rect& parentRect) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_;
    mutable Rect rect_{-50, -50, 100, 100};
    mutable Vector2 syncedLocal_;
    mutable Transform* lastParent_ = nullptr;
    mutable bool synced_ = false;
    bool syncing_ = false;
    // Copies keep the original's anchored position through the copier's two writes (the link move and the local
    // position taken from the original, which is relative to the original's parent).
    int keepAnchoredChanges_ = 0;
    uint64_t rectVersion_ = 0;
};

namespace ui {
// Screen point to a point in the rectangle's local plane; `camera` null for overlay canvases. False when the ray
// misses the plane.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const ScreenCamera* camera,
                                        Vector2& localPoint);
// Screen point to a world point on the rectangle's plane.
bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const ScreenCamera* camera,
                                        Vector3& worldPoint);
// Whether the screen point falls inside the rectangle.
bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const ScreenCamera* camera);
// World point to screen pixels through `camera` (null: the point's own x, y, as under an overlay canvas).
Vector2 WorldToScreenPoint(const ScreenCamera* camera, Vector3 worldPoint);
}  // namespace ui

}  // namespace engine
