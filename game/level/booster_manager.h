#pragma once
// `BoosterManager`: the in-level boosters' manager. What the gameplay asks of it: switch a booster's power-up on the
// hole, whether boosters may be used, and the reactions to the two mini-booster items (clock, battery).
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/singletons/singleton_mono.h"
#include "game/data/booster_type.h"
#include "game/gameplay/level/game_play_state.h"

namespace game {

class TriggerableProp;
class PreBoosterButton;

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
    // A new level is prepared: the start-of-level sequence waits for the transition screen to close again.
    static void ResetAnimTrigger() { canPlayAnim_ = false; }
    // The pre-level booster fly-in runs.
    static bool IsDuringPreBoosterAnim() { return duringPreBoosterAnim_; }
    static void SetDuringPreBoosterAnim(bool value) { duringPreBoosterAnim_ = value; }
    static constexpr float kExtraTimeSeconds = 60;

    // ---- the pre-level boosters' start-of-level sequence ----
    // One queued pre-level booster: applied by `action`, interaction given back `duration` s after the last one.
    struct ActionPrebooster {
        PreBoosterType type = PreBoosterType::Lightning;
        float duration = 0;
        std::function<void()> action;
    };
    static constexpr int kQueueSlots = 2;          // one a pre-level button
    static constexpr float kFlightSeconds = 0.6f;  // the boosters' flight into the in-level view
    // The pre-level buttons in the order they are told that a level starts (registered as they are created).
    static void AddPreBoosterButton(PreBoosterButton* button);
    static std::vector<PreBoosterButton*> PreBoosterButtons();
    // Puts an entry into the first empty slot; with none empty nothing is added.
    static void AddToActionQueue(PreBoosterType type, std::function<void()> startAction, float duration);
    // Runs the filled slots in order, then gives interaction back after the last one's duration (0.5 s if none ran).
    static void ExecuteActionQueue();
    static const std::array<std::optional<ActionPrebooster>, kQueueSlots>& Queue();
    static bool CanPlayAnim() { return canPlayAnim_; }

    void Awake() override;
    void OnDestroy() override;

  private:
    void ReactOnState(GamePlayState prev, GamePlayState curr);
    engine::Routine C_StartOfLevel();
    engine::EventToken stateToken_{}, transitionToken_{};
    engine::Routine sequence_;

    static inline bool canPlayAnim_ = false;
    static inline bool duringPreBoosterAnim_ = false;
};

}  // namespace game
