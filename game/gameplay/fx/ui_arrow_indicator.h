#pragma once
// One hint arrow at the screen's edge: points toward an off-screen goal prop and shows its icon.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace game {

class PropBehavior;

class UIArrowIndicator : public engine::Cloneable<UIArrowIndicator> {
  public:
    engine::Ref<engine::RectTransform> arrowPivot;  // the part that turns
    engine::Ref<engine::Image> icon;                // the prop's icon
    std::string lastPropIDx;                        // id of the prop whose icon is shown

    // Its own rectangle.
    engine::RectTransform* ParentRT() const;
    // Shows the prop's icon when the arrow now points at another kind of prop.
    void SetPropIcon(const PropBehavior* prop);
};

}  // namespace game
