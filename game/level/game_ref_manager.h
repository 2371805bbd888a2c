#pragma once
// `GameRefManager`: the level-session controller of the main scene: prepares and starts a level, drives its clock
// from the frame loop, switches the gameplay state (raising the pause and resume events) and carries out the ways a
// level ends (win, bonus end, time up, bomb, quit).
//
// Contract:
// - Only this controller sets `Pause`; every change of the gameplay state goes through `OnChangeGameState`.
// - The frame tick runs the clock only in `Play`, on a level other than the first, with the hold flag off and no
//   extra-object spawn or pause request open; it stops itself once the level is complete.
// - A win: coins granted (traced "level_grant" with what, how much and why), stars from the clock, the level raised
//   in the player data, streaks, then state `Pause` once the goal-card row is idle ("level_won" in the trace).
// - A loss by time-up or bomb: state `Pause` and the hold flag; the popups decide what follows.
// - Decided: the controller does not switch the engine log off when it wakes (the log is the maintainers' only view
//   of field faults; the release build silences it elsewhere if it must).
// - Decided: a level with no goal card is won by eating all of its props; a level whose clock is zero or less on a
//   level other than the first gets one second, logged, so it can still be lost.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "engine/math/vector.h"
#include "game/analytics/level_start_placement.h"
#include "game/core/singletons/singleton_mono.h"
#include "game/data/booster_type.h"
#include "game/gameplay/level/game_play_state.h"
#include "game/gameplay/level/level.h"
#include "game/gameplay/level/level_session_events.h"
#include "game/level/clock_controller.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class CardController;
class HoleSizeUpgrade;
class PropBehavior;
class LevelDatabase;

class GameRefManager : public Korvane::SingletonMono<GameRefManager>, public LevelSessionEvents {
  public:
    GameRefManager();

    std::vector<engine::Ref<engine::GameObject>> hiddenInPlay;  // hidden once extra objects are placed
    LevelDatabase* levelDatabase = nullptr;  // used when no level database was downloaded; owned by the scene
    engine::Ref<engine::GameObject> ItemSampleMoveTile;  // icon that flies from a goal prop to its card
    static inline bool disablePause = false;             // the in-level pause button does nothing
    int _levelHasPushed = 0;                             // leaderboard score at the last push of this run
    std::vector<int> _ListPauseIds;                      // open pause requests
    engine::Ref<CardController> cardController;          // the goal-card row
    ClockController clockController;                     // the level clock
    bool isComplete = false;                             // the level is finished (until the next start)
    bool isSpawning = false;                             // extra objects are being placed, or a pause request is open
    bool processWinCondition = false;                    // a win waits for the last card's removal
    engine::Ref<engine::Camera> CameraMain;              // the home-scene camera
    int currentDisplayLevel = 1;                         // 1-based level shown to the player
    bool IsWin = false;                                  // set only through SetWinFlag
    bool IsPreventBooster = false;                       // boosters may not be used now
    LevelStartPlacement LastLevelStartPlacement = LevelStartPlacement::Home;
    bool IsStarted = false;             // a level was started through OnPlayClicked
    bool disableTouch = false;          // hold flag: the frame tick does not run the clock
    int CurrentLevel = 0;               // 0-based index of the level prepared or played
    bool DataAvailable = false;         // the level's data was prepared
    Level* CurrentLevelData = nullptr;  // the level being played; an entry of the level database in use
    bool IsTimeUpContinue = false;      // a time-up continue was taken in this level
    std::vector<engine::Ref<PropBehavior>> _additionProp;  // extra objects of this level
    bool isRewardAnim = false;                             // shared by the win popup and the home screen
    float speed = 1;                                       // divisor of the home screen's reward animations
    int CurrentLevelCoinCollected = 0;                     // coins eaten in this level
    int WeeklyCollectedInLevel = 0;                        // weekly objects eaten in this level
    int NumOfStar = 0;                                     // stars of the last won level
    bool _isStartAnimCard = false;                         // the cards were told to enter
    float lastTimeLoseFocus = -1000;                       // real time when the app last went to the background
    bool isShowingRewardedVideo = false;                   // a rewarded video is on screen
    std::shared_ptr<HoleSizeUpgrade> holeUpgrade;          // the hole's size ladder, looked up on first use
    // Where the mini-booster basket stands (world units, beside the hole's spawn point).
    static constexpr engine::Vector3 kBasketPosition{0, 3.5f, 4.5f};
    // Extra wait before the basket drops when the pre-level booster fly-in was playing (seconds).
    static constexpr float kBasketAfterFlyInDelay = 3.0f;
    // Wait after the basket started (seconds).
    static constexpr float kBasketPlayWait = 2.0f;

    // --- set-up and start ---
    // The loading popup's first preparation.
    void MainSetup() { PrepareLevel(false); }
    // Reads the level to play from the player data and holds the level until it starts.
    void PrepareLevel(bool isIgnoreTransitionLoad);
    // Plays a 0-based level as the pre-level popup's Play would (the developer switch `--level N`): the saved level
    // becomes `levelIndex`, the level is prepared, the transition screen opens, the state turns `Play` after its
    // fade-in and the level starts one frame later.
    void PlayLevelDirect(int levelIndex);
    // Takes the level's data and shows the transition screen with its goals and time.
    void PrepareTransitionLoading(bool isBonusLevel);
    // Starts the prepared level (after the state was set to `Play`).
    void OnPlayClicked(LevelStartPlacement placement);
    // Clears the level's coins and completion, loads it and reports the start.
    void StartLevel(LevelStartPlacement placement);
    // The level database in use: the downloaded one when valid, else `levelDatabase`.
    LevelDatabase* GetLevelDatabase();
    // Sets the clock (not on the first level).
    void InitGameplayTimer(float time);
    // The transition screen closed: the goal cards enter.
    void OnStartAnimCardGameplay();
    // The goal cards finished their entry.
    void TriggerCardStartAnimComplete();
    // The first touch: opens the clock (not on the first level) and raises the start events.
    void StartTimer();
    // "m:ss" of a time limit (75 -> "1:15").
    static std::string FormatTimeLimit(float seconds);

    // --- interaction and pause ---
    void SetBlockTouch(bool touchState);
    void DisableGameplayInteraction(bool ignoreBooster, bool ignorePause);
    void EnableGameplayInteraction(bool ignoreBooster, bool ignorePause);
    // The pause button: hold flag on, state `Pause`.
    void OnPause();
    // Resumes from `Pause` (always when called from the pause popup).
    void OnResume(bool callFromPause);
    void PauseClock() { clockController.StartFreeze(); }
    void ResumeClock() { clockController.EndFreeze(); }
    bool IsCardRemoveAll() const;
    // The level has goal cards at all (a level without any is lost by time whatever it ate).
    bool LevelHasGoals() const;
    int GetCurrentDisplayLevel() const;
    float GetPlayingTime() const { return clockController.TotalTime() - clockController.RemainTime(); }
    float GetRemainingTime() const { return clockController.RemainTime(); }
    LevelDifficulty GetLevelDifficulty();
    void SetWinFlag(bool value) { IsWin = value; }
    void RenewGetLevelData();
    // A pause request freezes the clock and holds the level until every request is resumed.
    void Pause(int id);
    void Resume(int id);
    // The app goes to (true) or comes back from (false) the background.
    void CheckApplicationPause(bool pause);
    void ResumeFromSplashAd();
    // No rewarded ad shows and more than 5 s of real time passed since focus was lost.
    bool MeetTimeShowSplashAd() const;
    float GetTimeLoseFocus() const;
    void StartCoroutineWaitForResumeGame();
    // Stops the pending wait-for-resume routine.
    void StopCoroutineWaitForResumeGame();

    // --- level runtime hooks ---
    // Adds a positive amount to the coins of the level.
    void IncreaseCoinCollected(int amount);
    // One more weekly object collected.
    void IncreaseWeeklyProgress();
    // The developer level jump.
    static void CheatToLevel(int level);
    // Developer cheats (the developer switch only): with C held, D completes the level, S sets the bomb off and O
    // leaves one second on the clock, all in `Play`; outside the game view L and S press the level and star chest
    // buttons.
    static inline bool developerCheats = false;
    void CheatKeyBoard();
    void CheatDoneLevel();
    void CheatToOneSecond();
    void IncreaseWeeklyProgressCheat() { WeeklyCollectedInLevel += 15; }

    // --- end of a level (game_ref_manager_level_end.cpp) ---
    // A goal card was removed: with no card left the win waits for the removal animation.
    void OnGoalPropsRemoved();
    // The last card's removal animation ended: carries out a pending win.
    void OnLevelEndAllAnimComplete();
    // Every prop's income was eaten: wins at once.
    void OnAllPropInLevelCollected();
    // A normal level was won.
    void OnClearLevel();
    // The clock was cleared: waits for the goal-card row, then pauses and opens the complete popup.
    void OnAfterClockCleared();
    // Stars of the won level from the remaining share of the clock, by difficulty.
    void CalculateStar();
    // The star fractions of the current level's difficulty (Normal's for any other).
    void GetTimePerThreeStarReward(float& stars3, float& stars2);
    static void StarFractions(LevelDifficulty difficulty, float& stars3, float& stars2);
    // Grants the level's coins (multiplied above 1: only the increase).
    void CheckoutInGameCoinCollected(float multiplyValue);
    // A bonus level ended.
    void OnClearBonusLevel();
    // The clock ran out: pauses and plays the fail sound.
    void OnTimeUp();
    // A continue: the clock gets `time` seconds left.
    void IncreaseTime(float time, bool isClearBox);
    // A bomb went off: blocks touches, pauses.
    void OnBombTriggering();
    // An out-of-box continue.
    void OnBombRevive();
    // Leaves the level for home.
    void OnQuitGameplay();
    // Leaves a bonus level (its coins are lost).
    void OnQuitBonusLevel();
    // Back home after a level: the board is cleared and the next level prepared.
    void OnGameToHome();
    void ResetBoardData();
    void ClearLevelData();

    // --- extra objects (game_ref_manager_extra_objects.cpp) ---
    // Starts placing the level's extra objects once the level is loaded (a running placement is stopped first).
    void SpawnAdditionObject();
    // `amount` mini-booster props for the basket: clock items for `ExtraTime`, energy items for `Energy`; no list
    // for any other booster, or when none could be made (logged).
    using PropList = std::vector<engine::Ref<PropBehavior>>;
    engine::Task<std::optional<PropList>> SpawnMiniBooster(BoosterType boosterType, int amount);
    // Scatters `amount` weekly objects over free ground cells, each sized and costed by a random hole-size stage.
    void SpawnWeeklyObject(int amount);
    // Removes the extra objects and raises `OnClearGameplayData`.
    void ClearDraggableObjectsAndRelatedEffects();

    // --- gameplay state ---
    // The change the state switch made: the only switch of the gameplay state.
    void OnChangeGameState(GamePlayState state);

    // The level in play is won (its win carried out) or lost (time up, bomb) and not continued.
    bool IsLevelOver() const { return (isComplete && !processWinCondition) || levelLost_; }
    bool IsComplete() const { return isComplete; }
    bool IsSpawning() const { return isSpawning; }
    bool DisableTouch() const { return disableTouch; }
    bool frameTickEnabled() const { return tickEnabled_; }

    // The home screen was entered: a bonus level's coins fly in (they were granted at its end).
    void DoBonusCoinAnimResource();
    // A bonus level was the last one started.
    bool LastLevelWasBonus() const { return lastLevelWasBonus_; }

    void Awake() override;
    // Runs the cost-attribution module's start hook once the back end is ready; follows the home screen's entry.
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool pause) override;
    void OnDestroy() override;

  private:
    engine::Routine C_SpawnAdditionObject();
    // The pooled template of a mini-booster prop (its model loaded once), null when it cannot be made.
    engine::Task<engine::GameObject*> MiniBoosterTemplate(const Prop& definition);
    // The radius of a hole-size stage index (the nearest stage the ladder has; 1 without a ladder).
    float HoleRadiusOfStage(int stage);
    // The hole-size stage the level's goal props alone grow the hole to (what every winning player eats); weekly
    // objects are never sized beyond it, or a played level could not collect them.
    int WeeklyObjectStageCap();
    engine::Routine spawnRoutine_;
    engine::Ref<engine::GameObject> templateRoot_;  // inactive parent of the pool templates
    std::map<std::string, engine::Ref<engine::GameObject>> miniBoosterTemplates_;
    engine::Routine C_WaitForGoalCard();
    engine::Routine C_WaitForResume();
    engine::Routine C_PlayLevelDirect(int levelIndex);
    void TrackLevelMilestones(int displayLevel);
    void PushLeaderboardIfDue();
    engine::Routine waitForResume_;
    engine::EventToken transitionDone_{};
    engine::EventToken startTimer_{};
    engine::EventToken startGameplayAnim_{};
    bool tickEnabled_ = true;
    bool levelLost_ = false;
    bool lastLevelWasBonus_ = false;
    engine::EventToken homeEnter_{};
};

}  // namespace game
