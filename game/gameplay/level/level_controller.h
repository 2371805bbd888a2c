#pragma once
// `LevelController`: the shared state of the level in play (the level, its world, the active game mode, whether
// the player may steer) and the asynchronous level load: pick the level, scale its clock for hard levels, set up
// the game mode and the goal cards, build the world and hand the clock to the level flow.
//
// Contract:
// - A load waits (frame by frame) until `Initialise` ran, then runs to its end in one go; it sets `IsLoadingComplete`
//   at its end, while the world's props set `IsLoadingPropComplete` when they are placed.
// - Decided: a load that fails (no level database or level, a failed world build) logs
//   "LevelController: level load failed: " + the reason, sets `IsLoadFailed` and raises `OnLoadFailed`, so the level
//   flow can leave the level instead of waiting for the loading flags; both loading flags stay unset.
// - The downloaded level database is used only when it passes `LevelDatabase::IsValid`; otherwise the scene's
//   database is used (logged).
// - Once prepared (the tutorial manager's in-level check calls `OnGamePrepareCompleted`) the level starts by itself
//   unless an in-level tutorial holds it. Otherwise the first movement input after the check (the joystick's first
//   press, or any control's movement: keys, the level bot) starts it through `OnJoystickTouched`.
// - Decided: without a tutorial manager the end of the goal cards' entry calls `OnGamePrepareCompleted`, which then
//   only shows the banner, and the first touch starts the level.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace engine {
class Transform;
}

namespace game {

struct Level;
class LevelDatabase;
class LevelBehavior;
class GameModeBase;
class PlayerBehavior;
class TilePatternRules;
class UIPersistent;

class LevelController : public engine::Component {
  public:
    // Static state of the level in play.
    static inline engine::Ref<LevelController> instance;
    static inline Level* LevelData = nullptr;                      // the level being played
    static inline engine::Ref<game::LevelBehavior> LevelBehavior;  // the level's world, created once
    static inline bool IsGamePlayActive = false;                   // the player may steer
    static inline bool isRevived = false;
    static inline int reviveCount = 0;
    static inline GameModeBase* GameMode = nullptr;        // the active game mode
    static inline engine::Ref<UIPersistent> uiPersistent;  // the in-level page (joystick, banner)

    // Scene-set fields.
    LevelDatabase* database = nullptr;            // the built-in level list
    engine::Ref<PlayerBehavior> player;           // the hole
    game::TilePatternRules* tileRules = nullptr;  // owned by the scene builder until the engine resets
    engine::Ref<engine::Transform> poolHolder;
    engine::Ref<engine::Component> gameRef;        // the level flow (`LevelFlowPort`), found on waking
    engine::Ref<engine::Transform> gameSceneRoot;  // parent of the level's world ("GameSceneRoot")
    bool restartSessionFlag = false;
    bool isInitialized = false;

    // Raised with the reason when a load fails.
    static engine::Event<std::string>& OnLoadFailed();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Creates the level's world and initialises it and the hole (once).
    void Initialise();
    // Starts the asynchronous load of a 0-based level index (fire and forget).
    void LoadLevel(int levelId);
    // Clears both loading flags (a new level's goals are shown).
    void MarkDataAsDirty();
    // Hands the goal counts and mechanics to the goal cards; on a restart the cards also replay their entry.
    void SetUpGoalCard(bool isRestart);
    // Starts the level unless the in-level tutorial runs.
    void OnGamePrepareCompleted();
    // Switches to the gameplay camera, enables steering and starts the clock.
    void AutoStartLevel();
    // The first joystick touch after a load.
    void OnJoystickTouched();
    // Steering on / off.
    static void EnablePlayerController();
    static void DisablePlayerController();
    void OnTimerFinish() { DisablePlayerController(); }
    void OnLevelCompleted();
    static void ReviveFailed() { DisablePlayerController(); }
    static void OnBombEaten() { DisablePlayerController(); }
    // A continue was taken: steering and clock again, "Hole_revive" plays.
    static void ReviveSuccess();
    // The next load sets the cards up as a restart.
    void RestartLevel() { restartSessionFlag = true; }
    // Wakes every goal prop (the level-complete cheat).
    void OnCheatLevelComplete();
    // Clears the world's props and tiles (leaving for home).
    static void ClearLevelWorld();

    static LevelDatabase* Database();
    static game::TilePatternRules* TilePatternRules();
    static engine::Transform* PoolHolder();
    static int ReviveCount() { return reviveCount; }
    bool IsInitialized() const { return isInitialized; }
    bool IsLoadingComplete() const { return isLoadingComplete_; }
    bool IsLoadingPropComplete() const { return isLoadingPropComplete_; }
    bool IsLoadFailed() const { return loadFailed_; }
    // True while the level waits for its first touch.
    bool IsWaitingForFirstTouch() const { return waitingForTouch_; }
    // Set by the world when its props are in place.
    void SetLoadingPropComplete(bool value) { isLoadingPropComplete_ = value; }
    // A failed load: flags stay unset, the level flow is told.
    void FailLoad(const std::string& reason);
    // The scaled clock of a level for a level index (hard and super levels past the difficulty start).
    static float ScaledTime(const Level& level, int levelId);

  private:
    engine::Task<void> LoadLevelAsync(int levelId);
    bool isLoadingComplete_ = false;
    bool isLoadingPropComplete_ = false;
    bool loadFailed_ = false;
    bool waitingForTouch_ = false;
    bool startingByTouch_ = false;  // for the trace: the start came from the first touch
    engine::EventToken joystickTouch_ = 0;
    engine::EventToken cardsEntered_ = 0;
    // The in-level page, looked up when not set.
    static UIPersistent* Page();
    void ListenForFirstTouch();
    void StopListeningForFirstTouch();
};

}  // namespace game
