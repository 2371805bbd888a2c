#pragma once
// What the world and the screens below the level flow ask of it (game/level fills it at start-up). Unfilled, no
// level flow runs: speeds are normal and the level's view has no parts.
#include <functional>
#include <optional>
#include <string>

#include "engine/math/vector.h"
#include "engine/ui/sprite.h"
#include "game/core/ports/port.h"

namespace engine {
class Component;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class LevelDatabase;
struct Level;
struct Prop;
class TriggerableProp;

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

    // ---- the special props' effects on the level ----
    // The level flow's object, owner of the routines that outlive a prop (null when none runs).
    virtual engine::Component* LevelFlowObject() { return nullptr; }
    // The level is finished.
    virtual bool IsLevelComplete() { return false; }
    // Coins eaten: counted in the level and shown on its coin bar.
    virtual void CoinsEaten(int amount) { (void)amount; }
    virtual void IncreaseWeeklyProgress() {}
    // A weekly object's icon flies from `from` to the weekly box; the counter redraws when it lands (at once
    // without a fly effect).
    virtual void FlyWeeklyObject(engine::Vector3 from) { (void)from; }
    virtual void RefreshWeeklyCounter() {}
    virtual void OnBombTriggering() {}
    // The clock and energy props' boosters.
    virtual void OnClockEaten(TriggerableProp* prop) { (void)prop; }
    virtual void OnEnergyEaten() {}

    // ---- the level's load, clock and goal cards ----
    // The level list the flow plays (null without a level flow).
    virtual LevelDatabase* LevelList() { return nullptr; }
    // The 0-based index of the level prepared or played.
    virtual int CurrentLevel() { return 0; }
    virtual void InitGameplayTimer(float seconds) { (void)seconds; }
    virtual void StartTimer() {}
    // Every prop of the level was eaten.
    virtual void OnAllPropsCollected() {}
    // Hands a level's goals to the cards; `replayEntry` replays the cards' entry too (a restart).
    virtual void SetUpGoalCards(const Level& level, bool replayEntry) {
        (void)level;
        (void)replayEntry;
    }
    // The goal cards' row (null without one); its life guards what waits for it.
    virtual engine::Component* GoalCards() { return nullptr; }
    // Punches the prop's card on `cards` and counts it down: `onReduced` with the count, `onRemoved` when the card
    // goes (the level flow hears of both the removal and the end of its animation).
    virtual void ReduceGoalCard(engine::Component* cards, const Prop& prop,
                                std::function<void(const std::string&)> onReduced,
                                std::function<void(const std::string&)> onRemoved) {
        (void)cards;
        (void)prop;
        (void)onReduced;
        (void)onRemoved;
    }
    // The prop's card icon to fly to, the goal's icon and the flying tile's template (null when none).
    virtual engine::RectTransform* GoalCardIcon(const Prop& prop) {
        (void)prop;
        return nullptr;
    }
    virtual engine::SpritePtr GoalIcon(const std::string& goalId) {
        (void)goalId;
        return nullptr;
    }
    virtual engine::GameObject* GoalTileTemplate() { return nullptr; }

    // ---- the in-level tutorials (none without a tutorial manager) ----
    struct TutorialState {
        bool running = false;    // an in-level tutorial holds the level
        bool checkDone = false;  // the level's tutorial check is over
    };
    virtual std::optional<TutorialState> Tutorials() { return std::nullopt; }
};

}  // namespace game
