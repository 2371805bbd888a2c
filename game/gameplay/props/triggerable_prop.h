#pragma once
// A special prop (coin, weekly object, mini booster, bomb, hazard mushroom): wakes itself when asked (unless
// `autoActivate` is off) and, when eaten, first triggers its kind's behaviour, then runs the ordinary eaten routine.
#include "game/gameplay/props/prop_behavior.h"
#include "game/gameplay/props/prop_type.h"

namespace game {

class TriggerableProp : public engine::Cloneable<TriggerableProp, PropBehavior> {
  public:
    PropType propType = PropType::Default;
    bool autoActivate = true;
    // Optional effect of the prop: disabled while the level is paused.
    engine::Ref<engine::Component> particleSystem;

    TriggerableProp() = default;
    TriggerableProp(const TriggerableProp& o) : Cloneable(o), propType(o.propType), autoActivate(o.autoActivate) {}

    // Wakes itself when `autoActivate`; the holder rule does not apply.
    void CheckPropActivationRule() override;
    // Its kind's behaviour first, then the ordinary eaten routine (not awaited).
    engine::Routine EatenCoroutine() override;
    // Its kind's behaviour alone.
    void TriggerSProp();
    // Scales the first child: reset to (1, 1, 1) first when asked, then times `scaleValue`.
    void AdjustPropSize(float scaleValue, bool needReset);
    void OnPause() override;
    void OnResume() override;
    PropType GetPropType() const { return propType; }
};

}  // namespace game
