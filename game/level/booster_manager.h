#pragma once
// `BoosterManager`: the in-level boosters' manager. What the gameplay asks of it: switch a booster's power-up on the
// hole, whether boosters may be used, and the reactions to the two mini-booster items (clock, battery).
#include "engine/core/component.h"
#include "game/core/singletons/singleton_mono.h"
#include "game/gameplay/powerups/booster_type.h"

namespace game {

class TriggerableProp;

class BoosterManager : public Korvane::SingletonMono<BoosterManager> {
  public:
    // The pre-level boosters.
    enum class PreBoosterType { Lightning = 0, ExtraTime = 1 };

    // Whether in-level boosters may be used.
    static inline bool CanUseBooster = true;
    // Score a battery item adds while the hole can still grow.
    static constexpr int kEnergyScore = 10;
    // Seconds a clock item adds.
    static constexpr float kClockSeconds = 10;

    // Growth, Magnet, Compass and Shield start their power-up on the hole; other types do nothing here.
    static void ActivatePowerUp(BoosterType type);
    // A clock item was eaten: interaction is held while the mini time booster flies to the clock.
    static void OnClocks(TriggerableProp* prop);
    // A battery item was eaten: +10 score (shown near the hole) unless the hole is at its last stage.
    static void OnEnergyUsed();
    // Clock items eaten in this level (the in-level screen flies them).
    static inline int clocksEaten = 0;
    // The freeze booster: the clock freezes with its look.
    static void OnFreeze();
    // The pre-level lightning: the hole rises `levelIncrease` stages.
    static void OnUseLightning(int levelIncrease);
    // The pre-level extra time: 60 s more on the clock.
    static void OnExtraTime();
    // A new level is prepared: the start-of-level booster sequence may run again.
    static void ResetAnimTrigger() { canPlayAnim_ = true; }
    // The pre-level booster fly-in runs.
    static bool IsDuringPreBoosterAnim() { return duringPreBoosterAnim_; }
    static void SetDuringPreBoosterAnim(bool value) { duringPreBoosterAnim_ = value; }
    static constexpr float kExtraTimeSeconds = 60;

  private:
    static inline bool canPlayAnim_ = true;
    static inline bool duringPreBoosterAnim_ = false;
};

}  // namespace game
