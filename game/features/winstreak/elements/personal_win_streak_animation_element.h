#pragma once
// `PersonalWinStreakAnimationElement`: base of the win-streak panels' looping decorations (clouds, needles,
// rotators, countdown texts). The panel that holds an element starts it when it opens and stops it when it closes
// (`PersonalWinStreakOverlay`). A disabled element resets; a destroyed one stops.
#include "engine/core/component.h"

namespace PersonalWinStreak {

class PersonalWinStreakAnimationElement : public engine::Component {
  public:
    virtual void StopAnimation() {}
    virtual void StartAnimation() {}
    virtual void ResetState() {}
    // Runs when the component is disabled: the base resets.
    virtual void OnDisableElement() { ResetState(); }

    void OnDisable() override { OnDisableElement(); }
    void OnDestroy() override { StopAnimation(); }
};

}  // namespace PersonalWinStreak
