#pragma once
// `GameRefManager`: the level-session controller of the main scene: prepares and starts a level, drives its clock
// from the frame loop, switches the gameplay state (raising the pause and resume events) and carries out the ways a
// level ends (win, bonus end, time up, bomb, quit).
//
// Decided: the controller does not switch the engine log off when it wakes (the log is the maintainers' only view
// of field faults; the release build silences it elsewhere if it must).
// Popups, the input shield, the transition screen, tutorials and analytics join through their own modules; until
// they exist the steps that would call them are left out and the events below are what they listen to.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/analytics/level_start_placement.h"
#include "game/core/singleton_mono.h"
#include "game/gameplay/level.h"
#include "game/level/clock_controller.h"
#include "game/level/game_play_state.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class CardController;
class PropBehavior;
class LevelDatabase;

class GameRefManager : public Korvane::SingletonMono<GameRefManager> {
public:
    GameRefManager();

    LevelDatabase* levelDatabase = nullptr;             // used when no level database was downloaded
    engine::GameObject* ItemSampleMoveTile = nullptr;   // icon that flies from a goal prop to its card
    static inline bool disablePause = false;            // the in-level pause button does nothing
    CardController* cardController = nullptr;           // the goal-card row
    ClockController clockController;                    // the level clock
    bool isComplete = false;                            // the level is finished (until the next start)
    bool isSpawning = false;                            // extra objects are being placed
    bool processWinCondition = false;                   // a win waits for the last card's removal
    engine::Camera* CameraMain = nullptr;               // the home-scene camera
    int currentDisplayLevel = 1;                        // 1-based level shown to the player
    bool IsPreventBooster = false;                      // boosters may not be used now
    bool disableTouch = false;                          // hold flag: the frame tick does not run the clock
    int CurrentLevel = 0;                               // 0-based index of the level prepared or played
    bool DataAvailable = false;                         // the level's data was prepared
    Level* CurrentLevelData = nullptr;                  // the level being played
    std::vector<engine::Ref<PropBehavior>> _additionProp;  // extra objects of this level
    int CurrentLevelCoinCollected = 0;                  // coins eaten in this level
    int WeeklyCollectedInLevel = 0;                     // weekly objects eaten in this level
    int NumOfStar = 0;                                  // stars of the last won level

    // Static events without arguments.
    static engine::Event<>& OnClearGameplayData();
    static engine::Event<>& OnStartGameplayAnim();
    static engine::Event<>& OnCardStartAnimComplete();
    static engine::Event<>& OnStartTimer();
    static engine::Event<>& OnPauseGameplay();
    static engine::Event<>& OnResumeGameplay();

    // Reads the level to play from the player data and holds the level until it starts.
    void PrepareLevel(bool isIgnoreTransitionLoad);
    // Starts the prepared level (after the state was set to `Play`).
    void OnPlayClicked(LevelStartPlacement placement);
    // Clears the level's coins and completion and loads it.
    void StartLevel(LevelStartPlacement placement);
    // The level database in use: the downloaded one when valid, else `levelDatabase`.
    LevelDatabase* GetLevelDatabase();

    // Adds a positive amount to the coins of the level.
    void IncreaseCoinCollected(int amount);
    // One more weekly object collected.
    void IncreaseWeeklyProgress();
    // Sets the clock (not on the first level).
    void InitGameplayTimer(float time);
    // No rewarded ad shows and more than 5 s of real time passed since focus was lost.
    bool MeetTimeShowSplashAd() const;
    // Every prop's income was eaten: wins at once.
    void OnAllPropInLevelCollected();
    // A bomb went off: blocks touches and pauses.
    void OnBombTriggering();
    // The only switch of the gameplay state; raises the pause and resume events and restarts the in-level music.
    void OnChangeGameState(GamePlayState state);
    // A bonus level ended.
    void OnClearBonusLevel();
    // A normal level was won.
    void OnClearLevel();
    // Stars of the won level from the remaining share of the clock, by difficulty.
    void CalculateStar();
    // A goal card was removed: with no card left the win waits for the removal animation.
    void OnGoalPropsRemoved();
    // The last card's removal animation ended: carries out a pending win.
    void OnLevelEndAllAnimComplete();
    // Leaves a bonus level (its coins are lost).
    void OnQuitBonusLevel();
    // Leaves the level for home.
    void OnQuitGameplay();
    // Resumes from `Pause` (always when called from the pause popup).
    void OnResume(bool callFromPause);
    // The clock ran out: pauses and plays the fail sound.
    void OnTimeUp();
    // Starts placing the level's extra objects once the level is loaded.
    void SpawnAdditionObject();
    // The first touch: opens the clock (not on the first level) and raises the start events.
    void StartTimer();
    // Stops the pending wait-for-resume routine.
    void StopCoroutineWaitForResumeGame();
    // The goal cards finished their entry.
    void TriggerCardStartAnimComplete();
    // Removes the extra objects and raises `OnClearGameplayData`.
    void ClearDraggableObjectsAndRelatedEffects();
    // Real time when focus was last lost (tests and the app's pause handler).
    float lastTimeLoseFocus = -1000;
    bool isShowingRewardedVideo = false;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool pause) override;

private:
    engine::Routine C_SpawnAdditionObject();
    engine::Routine waitForResume_;
    bool tickEnabled_ = true;
};

}  // namespace game
