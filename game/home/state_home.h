#pragma once
// `StateHome`: the home view (`ViewID::Home`), the screen between levels. It carries the play button with the level
// label, the chests, the offer and feature buttons, and plays its ordered auto-show queue on every full entry.
//
// Entry order (`OnEnter`): live events told, win-streak start level copied, counters and bars set; a slide between
// main views stops there. A full entry runs `InitStateHome`: the first entry of a run (`EnterHomeCount` 0) passes the
// force-update check, then the welcome-back check, then builds the queue (with the bar fly-in unless the welcome-back
// popup showed); later entries build the queue at once. `EnterHomeCount` counts finished set-ups.
// The one-second tick runs only in gameplay state `Null`; the excess over a second is dropped.
//
// The queue (state_home_queue.cpp) appends its rows in a fixed order; each step's busy flag is set when the step is
// appended and cleared by its popup's exit action, a timed clear or, when the step's action shows nothing, at once
// (a step that shows nothing never holds the queue). The press handlers and feature-button refreshes are in
// state_home_buttons.cpp.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"
#include "game/ui/screens/game_view.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class AdBoxJumpAnimation;
class AnimationQueueController;
class GiftBoxJumpAnimation;
class ResourcesAnimationControllerRef;
class MainHomeButtonPlay;
class LevelDifficultyRewardCtrl;
class LevelChest;
class StarChest;
class StarAnimator;
class UIFlyingAnimController;
class SpawnHomeDroppingObj;
class UIButtonLockerCtrl;

// Timing and layout numbers of the home view, named once.
struct HomeTuning {
    static constexpr float kTickSeconds = 1;               // the lives refresh
    static constexpr float kSpeedUp = 1.25f;               // game speed while pending animations finish
    static constexpr float kSpeedUpBudget = 3;             // seconds per home entry
    static constexpr float kPlayDelayWin = 4.2f;           // play-button delay after a win, seconds
    static constexpr float kPlayDelayNoWin = 0.2f;         // ... otherwise
    static constexpr float kPlayDelayPerChest = 3;         // per claimable chest
    static constexpr float kPlayDelayTournament = 0.5f;    // tournament step after a win
    static constexpr float kPlayDelayWinStreak = 0.5f;     // pending win-streak progress
    static constexpr float kPlayDelayWeekly = 4;           // pending weekly animation (D >= 13)
    static constexpr float kPlayDelayWeeklyTag = 5;        // ... with a multiplier tag
    static constexpr float kStarChestAfterLevelChest = 2;  // star chest opens this long after the level chest
    static constexpr int kPiggyLevel = 7;                  // piggy-bank button unlock (display level)
    static constexpr int kStarterLevel = 24;               // starter-pack button unlock
    static constexpr float kFontSizeLock = 35, kFontSizeUnlock = 40, kPosXLockText = 20.07f;
};

class StateHome : public GameView<ViewID> {
  public:
    // The one home view, or null.
    static StateHome* instance();

    // ---- static events and markers ----
    static engine::Event<>& OnHomeEnter();
    static engine::Event<>& OnHomeExit();
    static engine::Event<>& OnForceUpdate();
    // (multiplier, tag difficulty): the tournament step of the queue.
    static engine::Event<int, int>& OnPlayAnimIncreaseTour();
    static void OnInvokeForceUpdate() { OnForceUpdate().Raise(); }
    static inline bool PlayAnimUnlock_Piggy = false, PlayAnimUnlock_WeeklyOffer = false,
                       PlayAnimUnlock_StarterPack = false, PlayAnimUnlock_Tournament = false;
    static constexpr const char* AutoShowSpecialOffer = "AutoShowSpecialOffer";
    static constexpr const char* AutoShowPiggyBank = "AutoShowPiggyBank";
    // Wait before the star chest opens in the queue (2 when a level chest opens first).
    static inline float delayStarChest = 0;
    // The force-update check of the first entry: runs the continuation at once when no update is due, else when the
    // force-update popup lets the player go on. Installed by the force-update popup; none means no update is due.
    static inline std::function<void(std::function<void()>)> ForceUpdateCheck;

    // ---- parts (set in the layout) ----
    engine::Ref<MainHomeButtonPlay> playButton;
    engine::Ref<LevelDifficultyRewardCtrl> levelDifficultyRewardCtrl;
    engine::Ref<AnimationQueueController> animationQueueController;
    engine::Ref<LevelChest> levelChest;
    engine::Ref<StarChest> starChest;
    engine::Ref<StarAnimator> starAnimator;
    engine::Ref<UIFlyingAnimController> uiFlyingAnimController;
    engine::Ref<SpawnHomeDroppingObj> spawnHomeDroppingObj;
    engine::Ref<engine::GameObject> NotificationDotLeaderboard, NotificationDotTeamChat;
    engine::Ref<engine::RectTransform> posNoWeekly, posHasWeekly, leftBtnsParentRect, rightBtnsParentRect;
    engine::Ref<engine::RectTransform> buttonPlayAndLevelProgressGroup;
    engine::Ref<engine::GameObject> ButtonPiggyBank;
    engine::Ref<UIButtonLockerCtrl> piggyLock;
    engine::Ref<engine::Text> piggyQuantity;
    engine::Ref<engine::RectTransform> PiggyBank;
    engine::Ref<engine::GameObject> ButtonSpecialOffer;
    engine::Ref<engine::GameObject> beginnerButton;
    engine::Ref<UIButtonLockerCtrl> beginnerLock;
    engine::Ref<engine::Text> beginnerLabel, beginnerButton_TimerText;
    engine::Ref<engine::GameObject> beginnerButton_SaleImg;
    engine::Ref<engine::GameObject> buttonZantor;
    engine::Ref<GiftBoxJumpAnimation> starterPackBoxAnimation;  // the starter button's gift jumps while offered
    engine::Ref<AdBoxJumpAnimation> doublePackBoxAnimation;     // the special offer's box jumps while it shows

    // ---- state ----
    // True when the player comes back from a won level (the win popup sets it).
    bool NeedAnimate = false;
    bool StarAnimate = false;
    float updateTime = 0;
    int _showStarterPackCount = 0;
    int EnterHomeCount = 0;
    // True while the dropping props are still to be played or playing (the win popup sets it).
    bool isNeedDoSpawnHomeObj = false;
    bool isPlayingIncreaseTournament = false, isNeedJoinTournamentAfterWin = false, isNeedDoButtonAnimAfterWin = false;
    bool isShowing_TeamChat = false, isShowing_Leaderboard = false, isShowing_SeasonalLeaderboardNewSeason = false,
         isShowing_StarterPack = false, isShowing_TeamOffer = false, isShowing_PiggyBank = false,
         isShowing_SpecialOffer = false, isShowing_MissionPassPlusAnim = false, isShowing_UnlockBooster = false,
         isShowing_WeeklyChallengePack = false, isShowing_CloudQuestPlusEffect = false,
         isShowing_CloudQuestFirstShow = false, isShowing_CloudQuestEndSeason = false,
         isShowing_StarChestOpenReward = false, isShowing_LevelChestOpenReward = false,
         isPlaying_StarChestOpenReward = false, isPlaying_LevelChestOpenReward = false, isShowing_waitPlusAnim = false,
         isShowing_Tournament = false, IsShowing_DoublePack = false;
    bool IsShowingProfileTutAnim = false;
    bool isHome = false;
    int showHomeCount = 0;
    engine::Vector3 beginPosButtonPlay{0, 320, 0};
    float factorPosButtonPlay = 13.58f;
    bool isWaitAnim = false;
    bool flagEnterHome = false;
    float isWaitAnim_TimeOut = 0;
    // Developer keys on the home view (the game's --dev-powerups switch): L empties the lives, K makes both chests
    // ready, B opens the booster purchase, U the booster unlock. For tours and manual checks only.
    static inline bool developerKeys = false;
    // The play-button delay of the last queue build (seconds; logged).
    float lastPlayButtonDelay = 0;

    // ---- view slots ----
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;

    // ---- entry and refresh (state_home.cpp) ----
    void InitStateHome(bool isAnim, bool isSlide);
    void UpdateFromSynceDataSever();
    void ForceUpdateUIFromSyncData(bool isFromDelete);
    // The settings popup's account events: wiped for a deletion / pulled from the cloud.
    void OnDeleteAccountData();
    void OnPullDataFromFirebase();
    void ForceUpdateUI();
    void SetupTaskbarUI();
    void CheckHardLevel();
    void OnFirstLoad() { CheckHardLevel(); }
    void OnPlayInGame();
    void UpdateCheat() {}
    void DeveloperKeys();
    void UpdateMallPassUI();
    void ForceUpdateMallPassButton();
    // Layout.
    void HandleButtonPlaySizeByScreenSize();
    void HandleButtonContainerSizeAndPosByScreenSize();
    // Keeps every shown side button whole, below the top bar and clear of Mail and Gift below the columns: a column
    // whose top would reach over the top bar starts below it; a column longer than its
    // room hands its last buttons to the other column while that one has room, and what is still too long shrinks
    // to fit. Each fit starts from the columns as the game placed them (folded buttons go back first), so a button
    // that is shown or hidden later never leaves the columns lopsided.
    void FitSideColumns();
    void AdjustPlayButtonAndLevelProgressBarHeight(float distance);
    float playButtonShift() const { return playButtonShift_; }
    // The once-per-second tick's work (the frame hook adds the frame time and calls it past a second).
    void Tick(float deltaTime);

    // ---- auto-show queue (state_home_queue.cpp) ----
    void AutoShowHighPriority(bool PlayFlyingUiTaskbar, bool isWinBackHome);
    bool CheckConditionToPassQueue() const;
    engine::Routine C_OnCheckSpeedUpAnimations(std::function<void()> afterAnim);
    // Starts the speed-up routine on this view (the home buttons' way to wait).
    void WaitThen(std::function<void()> afterAnim);
    void OnLevelChestClicked();
    void StartPlusAnimations();
    void OnDoneProgressBarAnimation(bool isForce);
    void OnDoneStarAnimation();
    void OnDoneStarChestAnimation();
    void OnSetStarForHome(int amount);
    void CheckClaimLevelChest();
    void CheckClaimStarChest();
    void IsNeedHomeSpawnObject(bool isActive) { isNeedDoSpawnHomeObj = isActive; }
    // Computes the play-button delay E from the current state (inputs read before any step is appended).
    float ComputePlayButtonDelay(bool isWinBackHome) const;

    // ---- buttons (state_home_buttons.cpp) ----
    void OnPlayClicked();
    void RunPlayClicked();
    void OnSettingClicked();
    virtual void OnLeaderboardClicked();
    void OnSpecialClicked();
    void OnPiggyBankClicked();
    void OnLivesClicked();
    void OnStarterClicked();
    void OnClickTeamOffer();
    void UpdatePiggyBankUI();
    void PlayPiggyAnim();
    void StopPiggyBankAnim();
    void UpdateSpecialOffer();
    void HandleOfferButtonPosition(bool isStarterShow);
    void UpdateStarterCountdown();
    void UpdateStarterPackUnlock();
    void UpdateMissionPassButton();
    void UpdateLeaderboardNotificationDot();
    void UpdateTeamChatNotificationDot(int unreadMsgCount);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // Opens popup `id` with an exit action that clears `flag`; when nothing opens, clears it at once.
    void OpenClearing(PopupID id, bool& flag);
    // Clears `flag` after `seconds` of game time (a home entry's queue clear does not stop it).
    void ClearAfter(bool& flag, float seconds);
    void AppendRow(std::function<bool()> busy, std::function<void()> start);
    float CheckAddQueue_MissionPassPlusAnim();
    float CheckAddQueue_TournamentIncrease();
    float CheckAddQueue_CloudQuestPlusEffect();
    void CheckAddQueue_WeeklyCollectObject(int D);
    void CheckAddQueue_LevelChest();
    void CheckAddQueue_StarChest();
    void CheckAddQueue_PiggyBank(int D, bool W);
    void CheckAddQueue_CollectObjectEvent(int D);
    void CheckAddQueue_MissionPass(int D);
    void CheckAddQueue_CloudQuest(int D);
    void CheckAddQueue_CloudQuestNewSeason();
    void CheckAddQueue_StarContest(int D);
    bool CheckAddQueue_PiggyBank_normal(int D, bool W);
    void AppendTeamOfferStep(bool markFirst);
    void SetPlayButtonInteractable(bool interactable);

    float playButtonShift_ = 0;
    // A button the fit moved to the other column, and where it came from.
    struct FoldedButton {
        engine::Ref<engine::Transform> button;
        engine::Ref<engine::Transform> from, to;
        int index = 0;
    };
    std::vector<FoldedButton> folded_;
    bool flyingTaskbar_ = false;
    bool entered_ = false;
    engine::Routine speedUp_;
    engine::Tween playDelay_;
    engine::Sequence _piggyBankSequence;
    engine::Vector3 _posDefaultStartPackText{}, _psoDefaultPiggyBankText{};
};

}  // namespace game
