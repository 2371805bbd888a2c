#pragma once
// What the renderer draws of the UI, in order, and the walk the hit test shares with it.
//
// `ui::CollectDrawList()` lists every visible graphic (active, enabled, on an enabled canvas) in drawing order:
// canvases by sorting order (canvas.h), inside a canvas parent before children and children in sibling order. Each
// entry carries the graphic's world corners (screen pixels for overlay canvases), its clip rectangle in the same
// space when a mask is above it, its colour with the canvas groups' alpha applied, and the canvas sorting order.
// The renderer reads the graphic's own fields for the rest (Image: sprite, fill; Text: layout()). A `Mask` with
// `showMaskGraphic` off keeps its graphic out of the list but still clips.
#include <functional>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

struct UIDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    Vector3 corners[4];  // bottom-left, top-left, top-right, bottom-right
    bool clipped = false;
    Rect clipRect;    // world-space rectangle (valid when clipped)
    Color color;      // graphic colour x selectable tint, alpha x canvas groups
    float alpha = 1;  // the effective alpha alone
};

namespace ui {

std::vector<UIDrawItem> CollectDrawList();

// One graphic met by the walk with the masks above it (innermost last).
struct WalkItem {
    Graphic* graphic;
    Canvas* canvas;
    const std::vector<RectTransform*>* masks;
    bool drawn;                        // false for a mask graphic that is hidden
    float groupAlpha;                  // product of the canvas groups' alpha above (and on) the graphic's object
    bool blocksRaycasts;               // no canvas group above turns raycasts off
    const Rect* clipRect;              // intersection of the masks' world rectangles; null when no mask is above
    RectTransform* rect = nullptr;     // the graphic's rectangle (null when it has none)
    const Vector3* corners = nullptr;  // its four world corners (as GetWorldCorners), when it has a rectangle
    Rect worldRect;                    // the bounds of those corners
};
// Visits the graphics of one canvas layer in drawing order (nested canvases with their own layer are skipped).
void WalkCanvas(Canvas* canvas, const std::function<void(const WalkItem&)>& visit);
// The same walk as a list, kept between calls: rebuilt when the scene tree changed (Transform::structureVersion),
// corners recomputed only for graphics whose transforms or rectangles changed, groups and masks read afresh. Valid
// until the next call for any canvas or the next change of the tree.
const std::vector<WalkItem>& CanvasLayer(Canvas* canvas);

}  // namespace ui

}  // namespace engine
