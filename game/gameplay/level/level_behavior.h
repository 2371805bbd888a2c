#pragma once
// `LevelBehavior`: the run-time world of the level in play, created once and reused. Per level it spawns the
// authored props from their models (one after another), adds the random bombs of hard levels, measures the level,
// has the ground tiles generated and the ground mesh built, and collects the goal props; during play it turns every
// eaten prop into score, floating texts, eating sounds, goal-card countdowns and the level's completion.
//
// Contract:
// - Replaying the same level asset (not forced) respawns the existing props in their places at once.
// - Decided: a failed model load or prop set-up ends the spawning, is logged and marks the level controller's load
//   failed (`LevelController::FailLoad`) so the level flow can leave the level.
// - Decided: a prop cost class outside 1 to 11 is treated as 1, with the log line
//   "LevelBehavior: prop <id> has cost <n> outside 1-11, using 1".
// - Decided: a random bomb draws its position at most 50 times to keep size x 1.5 away from the spawn point; when
//   every draw is too close the bomb is skipped ("LevelBehavior: no room for a random bomb, skipped").
// - Without a goal-icon template or card rectangle the eaten goal's card is punched and reduced at once.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/task.h"
#include "engine/math/vector.h"
#include "game/gameplay/level/level.h"

namespace game {

class PropBehavior;
class GroundBehavior;
class GroundGenerator;
class MapThemeDatabase;
class HoleSizeUpgrade;

class SlidingDoors;

class LevelBehavior : public engine::Component {
  public:
    using Clock = std::chrono::steady_clock;

    static inline const std::string FLOATING_TEXT_KIND = "Income";
    static inline const std::string BONUS_TEXT_KIND = "BonusIncome";
    static inline engine::Vector2 LevelSize;
    static inline engine::Vector2 LevelCenter;
    static inline game::LevelBounds LevelBounds;
    static inline engine::Vector3 PlayerSpawnPosition;
    // Most draws of a random bomb's position.
    static constexpr int kMaxBombDraws = 50;

    void Awake() override;

    // Creates the ground objects and reads the theme set (once).
    void Init();
    // Spawns a level's world (the same level again, not forced: respawn).
    void LoadLevel(Level* newLevel, bool forceLoad);
    // The eaten-prop callback of every authored prop.
    void OnPropEaten(PropBehavior* prop);
    // Destroys every prop and returns the ground tiles.
    void ClearLevel();
    // Puts every prop back in its authored place (a restart).
    void RespawnLevel();
    // The model template of a prop definition (loaded once per run).
    engine::Task<const engine::Prefab*> GetPropPrefab(const Prop& propData);
    // Wakes every goal prop not yet active.
    void EnableAllProp();
    // n prop sizes drawn from the sizes spawned so far (n ones when none).
    std::vector<int> GetRandomSizeValuesFromLevel(int n) const;
    // "+income" near the hole (throttled: 30 ms unless the income changes).
    void ShowFloatingText(int income, bool isGoal);
    // The coins of a bonus coin near the hole.
    void ShowFloatingTextForBonusCoin(int income, const std::string& propUID);
    // Whether a cup may appear in this level.
    bool CanGenerateCup() const;

    game::GroundGenerator* GroundGenerator() const { return groundGenerator; }
    game::GroundBehavior* GroundBehavior() const { return groundBehavior; }
    bool IsCurrentLevelLag() const { return currentLevel && currentLevel->IsLag; }
    const std::map<std::string, std::vector<engine::Ref<PropBehavior>>>& GoalPropData() const {
        return currentGoalPropDict;
    }
    // Every spawned prop of the level, in spawn order.
    const std::vector<engine::Ref<PropBehavior>>& Props() const { return prop; }
    const OrderedMap<int>& GoalData() const { return goalData; }
    int MaxPrice() const { return maxPrice; }
    int CollectedPrice() const { return collectedPrice; }
    Level* CurrentLevel() const { return currentLevel; }
    // Number of random bombs a level gets at a level index.
    static int RandomBombCount(const Level& level, int levelId);

    // The level's sliding-door gates.
    const std::vector<engine::Ref<SlidingDoors>>& Gates() const { return gates_; }

  private:
    engine::Task<void> NextLevelRoutine();
    engine::Task<void> SpawnProps();
    engine::Task<void> SpawnRandomBombs();
    engine::Task<PropBehavior*> SpawnOne(const PropPlacement& placement, bool special);
    engine::Routine CheckActivation();
    // Counts the goal card down; an ordinary goal prop first flies its icon to the card (at once without one).
    void ReduceGoal(PropBehavior* prop, bool flyIcon);
    // Flies the goal's icon tile to its card and runs `onArrived` on landing; false when no card or tile exists.
    bool FlyGoalIcon(const Prop& def, std::function<void()> onArrived);
    engine::Vector3 TextPosition() const;
    static int SafeCost(const Prop& def);

    std::vector<engine::Ref<PropBehavior>> prop;
    std::vector<engine::Ref<SlidingDoors>> gates_;  // the level's sliding-door gates
    engine::Ref<game::GroundBehavior> groundBehavior;
    engine::Ref<game::GroundGenerator> groundGenerator;
    engine::Ref<engine::Component> refManager;  // the level flow (`LevelFlowPort`), found on waking
    int maxPrice = 0;
    int collectedPrice = 0;
    MapThemeDatabase* themeDatabase = nullptr;     // an entry of the definitions asset
    std::shared_ptr<HoleSizeUpgrade> holeUpgrade;  // the growth ladder, shared with the upgrades controller
    // The clock's epoch, not min(): "now - min()" overflows, so the first eat sound and text never came.
    Clock::time_point lastTimePlaySoundEaten{};
    Clock::time_point lastTimeShowTextEaten{};
    int lastNumberShowInTextEaten = -1;
    Level* currentLevel = nullptr;  // an entry of the level database in use
    OrderedMap<int> goalData;
    std::set<std::string> goalHashSet;
    std::set<int> propSizeSet;
    std::map<std::string, std::vector<engine::Ref<PropBehavior>>> currentGoalPropDict;
    std::map<std::string, const engine::Prefab*> loadedAssets;
    engine::Ref<engine::GameObject> propRoot_;
};

}  // namespace game
