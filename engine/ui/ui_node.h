#pragma once
// Marks the UI components that tree walks look for (graphics, canvases, masks, canvas groups), so a walk casts each
// component once instead of once per kind it asks about.
#include <cstdint>

namespace engine {

class UINode {
  public:
    enum class Kind : uint8_t { Graphic, Canvas, Mask, RectMask, CanvasGroup };
    virtual ~UINode() = default;
    virtual Kind uiNodeKind() const = 0;
};

}  // namespace engine
