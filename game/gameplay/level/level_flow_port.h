#pragma once
// What the world and the screens below the level flow ask of it (game/level fills it at start-up). Unfilled, no
// level flow runs: speeds are normal and the level's view has no parts.
#include "game/core/ports/port.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class LevelFlowPort : public Port<LevelFlowPort> {
  public:
    // The divisor of the home screen's reward animations (1 when no level flow runs).
    virtual float RewardAnimationSpeed() { return 1.0f; }
    // The level's view exists.
    virtual bool HasLevelView() { return false; }
    // The level view's particle played when a bomb is eaten.
    virtual engine::GameObject* RottenFruitParticle() { return nullptr; }
    // The level view's parent of the hint arrows.
    virtual engine::RectTransform* BoosterIndicationRect() { return nullptr; }

    // ---- the game modes' steps ----
    // Shows or hides the goal cards, the booster bar and the level's info bar.
    virtual void ShowLevelBars(bool show) { (void)show; }
    virtual void SpawnAdditionObject() {}
    virtual void OnQuitGameplay() {}
    virtual void OnClearLevel() {}
    virtual void OnTimeUp() {}
    virtual void OnQuitBonusLevel() {}
    virtual void OnClearBonusLevel() {}
    // The in-level boosters may be used again.
    virtual void AllowBoosters() {}
};

}  // namespace game
