#pragma once
// Clipping: a `Mask` clips its children to its graphic's rectangle (optionally hiding the graphic itself); a
// `RectMask2D` clips its children to its own rectangle without needing a graphic. Both clip hits as well as drawing.
#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_node.h"

namespace engine {

class Mask : public Cloneable<Mask>, public UINode {
  public:
    Kind uiNodeKind() const override { return Kind::Mask; }
    // Draw the mask's own graphic (off: it only clips).
    bool showMaskGraphic = true;
    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
};

class RectMask2D : public Cloneable<RectMask2D>, public UINode {
  public:
    Kind uiNodeKind() const override { return Kind::RectMask; }
    // Extra inset on each side: left, bottom, right, top.
    Vector4 padding;
    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
};

}  // namespace engine
