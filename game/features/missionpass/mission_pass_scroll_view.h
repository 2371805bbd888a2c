#pragma once
// The scroll of the pass's ladder: brings a row (or the bonus bank) to the middle of the view. A row in the upper
// half of the view needs no scroll; one near the end of the list scrolls to the bottom; the bonus bank is the end.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace MissionPass {

class MissionPassScrollView : public engine::Component {
  public:
    engine::Ref<engine::ScrollRect> scrollView;

    // What a scroll to an item at anchored y `itemY` (0 at the content's top, rows below are negative) does.
    enum class Scroll { Stay, Bottom, Focus };
    static Scroll Decide(float itemY, float viewportHeight, float contentHeight);
    // Vertical normalised position (1 top, 0 bottom) that centres `focusFromTop` (pixels below the content's
    // top) in the viewport, clamped to the ends; the current position when the content fits.
    static float CalculateFocusedScrollPosition(float contentHeight, float viewportHeight, float focusFromTop,
                                                float current);

    void CenterOnItem(engine::RectTransform* target, float duration, float delay) {
        ScrollToItem(target, duration, delay);
    }
    // At once when `duration` is 0, else a linear move over `duration` after `delay`.
    void ScrollToItem(engine::RectTransform* target, float duration, float delay);
};

}  // namespace MissionPass
