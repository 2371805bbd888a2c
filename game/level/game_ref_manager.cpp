/*
 * Runs a level from preparation through play, pause and return from the background. `PrepareLevel`
 * picks the level, blocks touch and closes the clock's gate; `PrepareTransitionLoading` then shows
 * its goals and time, and `OnPlayClicked` loads it and enables the frame tick. `StartTimer` raises
 * the events that open the gate and give interaction back, after which `Update` feeds the clock.
 * State changes made here go through `OnChangeGameState`, which raises the pause and resume
 * events. `disableTouch`, `disablePause` and `IsPreventBooster` are plain flags shared by these
 * steps, so the last writer wins.
 */
#include "game/level/game_ref_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/net/reachability.h"
#include "engine/template/ads_facade.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/tracking_manager.h"
#include "game/audio/audio_system.h"
#include "game/core/config/animate_resource.h"
#include "game/core/services/firebase_instance.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "game/gameplay/level/game_config.h"
#include "game/gameplay/level/game_controller.h"
#include "game/gameplay/level/game_mode_base.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/level/level_database.h"
#include "game/level/basket_animator_controller.h"
#include "game/level/booster_manager.h"
#include "game/level/card_controller.h"
#include "game/level/level_meta_port.h"
#include "game/level/screens/level_screens.h"
#include "game/level/state_game.h"
#include "game/level/transition_loading_controller.h"
#include "game/level/tutorial_manager.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/state_manager.h"
#include "game/ui/screens/view_manager.h"
#include "services/ads/ads.h"
#include "services/analytics/cost_attribution.h"
#include "services/core/service_port.h"

namespace game {
namespace {
engine::StaticReset g_reset([] {
    GameRefManager::disablePause = false;
    GameRefManager::developerCheats = false;
});

const char* PlacementName(LevelStartPlacement p) {
    switch (p) {
        case LevelStartPlacement::Fail:
            return "Fail";
        case LevelStartPlacement::Home:
            return "Home";
        case LevelStartPlacement::Tutorial:
            return "Tutorial";
        case LevelStartPlacement::Next:
            return "Next";
    }
    return "Home";
}
}  // namespace

GameRefManager::GameRefManager() = default;

void GameRefManager::Awake() {
    LevelScreens::Register();
    // The level's helpers live with the controller: the booster manager (its state listener applies the pre-level
    // boosters) and the tutorials.
    BoosterManager::I();
    if (!engine::FindObjectOfType<TutorialManager>()) gameObject()->AddComponent<TutorialManager>();
    // The mini-booster basket of the scene, and the inactive parent of the extra objects' pool templates.
    if (!BasketAnimatorController::I()) BasketAnimatorController::Create(transform(), kBasketPosition);
    templateRoot_ = engine::GameObject::Create("ExtraObjectTemplates", transform());
    templateRoot_->SetActive(false);
    // The social layer's leaderboards may ask the game's score from now on.
    LevelMetaPort::Get().OnLevelFlowAwake();
    // The token is kept so that `OnDestroy` can unsubscribe; the same goes for the timer, gameplay
    // and home-enter subscriptions.
    transitionDone_ =
        TransitionLoadingController::OnDoneCloseTransLoading().Subscribe([this] { OnStartAnimCardGameplay(); });
    engine::Tweens::SetCapacity(5000, 5000);
    AudioSystem::Init();
    engine::Input::multiTouchEnabled = false;
    engine::Application::targetFrameRate = 61;
    _ListPauseIds.clear();
    // The first change to `Play` is then seen as coming from `Null`, the case in which
    // `OnChangeGameState` starts the game music.
    GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Null);
    clockController.SetOwner(this);
    // The mode is looked up when time runs out, not when subscribing, so the event reaches
    // whichever mode is current then; with none set, nothing happens.
    clockController.OnTimeOut.Subscribe([] {
        if (GameModeBase* mode = LevelController::GameMode) mode->OnLevelTimeOut();
    });
    clockController.OnCleared.Subscribe([this] { OnAfterClockCleared(); });
    // The clock opens its gate on the first touch and gives interaction back once the level starts.
    startTimer_ = OnStartTimer().Subscribe([this] { clockController.OpenStartGate(); });
    startGameplayAnim_ = OnStartGameplayAnim().Subscribe([this] {
        // While the pre-level booster animation runs, the block stays on, and this handler does
        // not lift it.
        if (!BoosterManager::IsDuringPreBoosterAnim()) EnableGameplayInteraction(false, false);
    });
}

void GameRefManager::Start() {
    // The callback captures nothing of this object, so it does not depend on the manager still
    // existing when it runs.
    FirebaseInstance::CheckAndTryInit([] {
        if (services::CostAttribution* module = services::CostAttribution::Instance()) module->Initialize();
    });
    if (engine::Event<>* homeEnter = LevelMetaPort::Get().HomeEnterEvent())
        homeEnter_ = homeEnter->Subscribe([this] { DoBonusCoinAnimResource(); });
}

void GameRefManager::OnDestroy() {
    TransitionLoadingController::OnDoneCloseTransLoading().Unsubscribe(transitionDone_);
    // The level's events outlive this scene: the next level's flow would otherwise call into this freed one.
    OnStartTimer().Unsubscribe(startTimer_);
    OnStartGameplayAnim().Unsubscribe(startGameplayAnim_);
    if (engine::Event<>* homeEnter = LevelMetaPort::Get().HomeEnterEvent()) homeEnter->Unsubscribe(homeEnter_);
}

void GameRefManager::DoBonusCoinAnimResource() {
    // Comes before the coin test, so a bonus level that brought no coins still gets this check.
    if (lastLevelWasBonus_) LevelMetaPort::Get().CheckHardLevelOnHome();
    if (CurrentLevelCoinCollected < 1) return;
    if (ResourcesAnimationController* fly = ResourcesAnimationController::Instance()) {
        AnimateResource coins;
        coins.Coin = CurrentLevelCoinCollected;
        fly->SetResource(coins);
        fly->StartAnimation();
    }
    engine::GameTrace::Emit("level_coins_shown", {{"coins", CurrentLevelCoinCollected}});
    // Clearing the count keeps the next home visit from showing the same coins again. It happens
    // even when no animation controller was there to show them.
    CurrentLevelCoinCollected = 0;
}

LevelDatabase* GameRefManager::GetLevelDatabase() {
    // Shares ownership of the last accepted download, so the raw pointer returned below outlives
    // the local `remote`. A newer accepted download replaces it, so callers should fetch the
    // database again and not store the pointer.
    static std::shared_ptr<LevelDatabase> downloaded;
    std::shared_ptr<LevelDatabase> remote = GameConfig::GetLevelDatabase();
    if (remote) {
        std::string why;
        if (remote->IsValid(&why)) {
            downloaded = remote;
            return downloaded.get();
        }
        engine::Log::Error("GameRefManager: downloaded level database is invalid (" + why + "), using built-in");
    }
    // Reached with no download or an invalid one. An earlier accepted download is not used as a
    // fallback; the assigned database comes first, then the level controller's.
    return levelDatabase ? levelDatabase : LevelController::Database();
}

std::string GameRefManager::FormatTimeLimit(float seconds) { return ClockController::FormatTime(seconds, false); }

void GameRefManager::PrepareLevel(bool isIgnoreTransitionLoad) {
    engine::Log::Info("---PrepareLevel");
    // Sets all three blocks, but the lines below lift those for pause and boosters again, so touch
    // is what stays blocked. Moving this call further down would leave all three on.
    DisableGameplayInteraction(false, false);
    disablePause = false;
    IsTimeUpContinue = false;
    IsPreventBooster = false;
    BoosterManager::ResetAnimTrigger();
    // The last level's tutorial check does not count for this one: until its cards are in and checked, a touch
    // (under the transition screen) does not start it.
    if (TutorialManager* tutorials = TutorialManager::instance()) tutorials->OnLevelPrepared();
    // The gate may still be open from the last level. It opens again through `OnStartTimer`, so
    // the new clock stands still until then.
    clockController.CloseStartGate();
    if (TransitionLoadingController* screen = TransitionLoadingController::instance()) {
        if (isIgnoreTransitionLoad)
            screen->ForceSetDoneCloseTrigger();
        else
            screen->InitTransitionLoading();
    }
    IsWin = false;
    CurrentLevel = GameData::GetCurrentLevel();
    currentDisplayLevel = GameData::GetCurrentDisplayLevel();
    // The pre-level screens read the prepared level's data (difficulty, goals) before Play.
    if (LevelDatabase* db = GetLevelDatabase()) CurrentLevelData = db->GetLevel(CurrentLevel);
    DataAvailable = true;
}

void GameRefManager::PrepareTransitionLoading(bool isBonusLevel) {
    // Works on `CurrentLevel`, so `PrepareLevel` has to run first; otherwise the screen would show
    // the goals of the level before.
    LevelDatabase* db = GetLevelDatabase();
    CurrentLevelData = db ? db->GetLevel(CurrentLevel) : nullptr;
    if (!CurrentLevelData) {
        engine::Log::Error("GameRefManager: no level " + std::to_string(CurrentLevel) + " to prepare");
        return;
    }
    float time = LevelController::ScaledTime(*CurrentLevelData, CurrentLevel);
    if (TransitionLoadingController* screen = TransitionLoadingController::instance()) {
        screen->SetupGoalCardDataAndTime(CurrentLevelData->GetGoalCounts(), FormatTimeLimit(time),
                                         GameData::GetCurrentLevel(), !isBonusLevel);
        screen->OnShowTransitionLoading();
    }
}

void GameRefManager::PlayLevelDirect(int levelIndex) { StartRoutine(C_PlayLevelDirect(levelIndex)); }

engine::Routine GameRefManager::C_PlayLevelDirect(int levelIndex) {
    // Levels are counted from 0 here, and a negative index becomes 0, the first level.
    GameData::ForceUpdateLevel(levelIndex < 0 ? 0 : levelIndex);
    PrepareLevel(false);
    // The in-level view entered before the jump stored the level: its label is read again.
    if (StateGame* view = StateGame::instance()) view->UpdateData();
    PrepareTransitionLoading(false);
    TransitionLoadingController* screen = TransitionLoadingController::instance();
    // Waits as long as the screen takes to fade in, so the switch to `Play` happens behind it.
    // Without a screen the wait is 0.
    co_await engine::Wait::RealSeconds(screen ? screen->fadeInDuration : 0.0f);
    OnChangeGameState(GamePlayState::Play);
    // Leaves one frame between the change to `Play` and the loading of the level.
    co_await engine::Wait::NextFrame();
    OnPlayClicked(LevelStartPlacement::Home);
}

void GameRefManager::OnPlayClicked(LevelStartPlacement placement) {
    // `Update` turns this off once a level is complete, so each start has to turn it on again or
    // the clock would not move.
    tickEnabled_ = true;
    StartLevel(placement);
    IsStarted = true;
}

void GameRefManager::StartLevel(LevelStartPlacement placement) {
    LevelMetaPort::Get().OnWeeklyLevelStart();
    lastLevelWasBonus_ = false;
    GameEventLog::TimeToComplete = 0;
    TrackingManager::TrackEvent(engine::Reachability::IsReachable() ? "PlayWithInternet" : "PlayWithoutInternet");
    CurrentLevelCoinCollected = 0;
    WeeklyCollectedInLevel = 0;
    if (StateGame* view = StateGame::instance()) view->ResetInGameUICached();
    // Must be cleared before the next `Update`, which would take a leftover `true` for a finished
    // level and switch the tick off.
    isComplete = false;
    processWinCondition = false;
    levelLost_ = false;
    if (GameController* gc = GameController::instance())
        gc->LoadLevel(CurrentLevel);
    else
        engine::Log::Error("GameRefManager: no game controller to load level " + std::to_string(CurrentLevel));
    LevelDatabase* db = GetLevelDatabase();
    Level* level = db ? db->GetLevel(CurrentLevel) : nullptr;
    // Loading was already requested above; what is skipped here is the bookkeeping, and
    // `CurrentLevelData` keeps the value it had.
    if (!level) {
        engine::Log::Error("GameRefManager: level start not tracked: no level data for " +
                           std::to_string(CurrentLevel));
        return;
    }
    CurrentLevelData = level;
    LevelMetaPort::Get().OnLevelStarted(CurrentLevel + 1);
    lastLevelWasBonus_ = level->gameMode == GameModeType::Bonus;
    // Bonus levels leave here, so neither `LastLevelStartPlacement` nor the "level_started" trace
    // changes for them.
    if (level->gameMode == GameModeType::Bonus) {
        GameEventLog::TrackEventBonusLevelStart(CurrentLevel, level->timer);
        return;
    }
    // The sum of all goal counts, not the number of goals: goals of 3 and 5 props give 8.
    int goals = 0;
    for (const auto& [id, count] : level->GetGoalCounts()) goals += count;
    // An exception from the event log is caught, so the placement and the trace below are still
    // written.
    try {
        GameEventLog::TrackEventLevelStart(level->timer, goals, placement, level->levelDifficulty);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GameRefManager: level start not tracked: ") + e.what());
    }
    LastLevelStartPlacement = placement;
    engine::GameTrace::Emit("level_started", {{"level", CurrentLevel + 1},
                                              {"placement", PlacementName(placement)},
                                              {"goals", goals},
                                              {"time_limit", level->timer}});
}

void GameRefManager::InitGameplayTimer(float time) {
    // Index 0, the first level, is played without a clock. `StartTimer` and `Update` make the same
    // exception, so the three have to change together.
    if (CurrentLevel == 0) return;
    // Written as a negation so that NaN is replaced too. With a time of 0 the bar would stay empty
    // and the level would run out on its first counted frame.
    if (!(time > 0)) {
        engine::Log::Warning("GameRefManager: level " + std::to_string(CurrentLevel + 1) + " has a clock of " +
                             std::to_string(time) + " s, using 1 s");
        time = 1;
    }
    // `Init` goes first because its `true` ends a freeze left over from before; `InitTotalTime` on
    // a frozen clock would call `PauseClock`.
    clockController.Init(time, time, true);
    clockController.InitTotalTime(time);
    engine::GameTrace::Emit("clock_set", {{"seconds", time}, {"text", clockController.timeText()}});
}

void GameRefManager::OnStartAnimCardGameplay() {
    _isStartAnimCard = true;
    // Outside `Play` the entry is not started here, but `_isStartAnimCard` still records that the
    // transition has closed.
    if (cardController && GamePlayStateManager::CurrentGamePlayState() == GamePlayState::Play)
        cardController->AnimateCards([this] { TriggerCardStartAnimComplete(); }, true);
}

void GameRefManager::TriggerCardStartAnimComplete() { OnCardStartAnimComplete().Raise(); }

void GameRefManager::StartTimer() {
    // The first level skips the timer event, so its gate stays closed; it still gets the gameplay
    // event, whose handler gives interaction back.
    if (CurrentLevel != 0) {
        EnableGameplayInteraction(false, false);
        OnStartTimer().Raise();
        engine::GameTrace::Emit("clock_started", {{"remaining", clockController.RemainTime()}});
    }
    OnStartGameplayAnim().Raise();
}

void GameRefManager::SetBlockTouch(bool touchState) {
    // Also halts the clock, since `Update` returns early while touch is blocked.
    disableTouch = touchState;
    engine::Log::Warning(std::string("GameRefManager: block touch ") + (touchState ? "true" : "false"));
}

// Passing `true` leaves that flag as it is and does not clear it. Calls are not counted: a single
// `EnableGameplayInteraction` undoes several calls of this one.
void GameRefManager::DisableGameplayInteraction(bool ignoreBooster, bool ignorePause) {
    disableTouch = true;
    if (!ignorePause) disablePause = true;
    if (!ignoreBooster) IsPreventBooster = true;
}

void GameRefManager::EnableGameplayInteraction(bool ignoreBooster, bool ignorePause) {
    disableTouch = false;
    if (!ignorePause) disablePause = false;
    if (!ignoreBooster) IsPreventBooster = false;
}

void GameRefManager::OnPause() {
    disableTouch = true;
    OnChangeGameState(GamePlayState::Pause);
}

void GameRefManager::OnResume(bool callFromPause) {
    // The popups that resume the level themselves when they close.
    PopupManager* popups = PopupManager::instance();
    bool blockingPopup =
        popups && (popups->IsPopupActive(PopupID::Pause) || popups->IsPopupActive(PopupID::BuyBooster) ||
                   popups->IsPopupActive(PopupID::OutOfBox) || popups->IsPopupActive(PopupID::Shop));
    // `callFromPause` skips both tests, for callers that have decided already. With `false`,
    // returning to the app while the shop is open leaves the game in `Pause`, since closing that
    // popup resumes it.
    if (callFromPause || (GamePlayStateManager::CurrentGamePlayState() == GamePlayState::Pause && !blockingPopup)) {
        disableTouch = false;
        OnChangeGameState(GamePlayState::Play);
    }
}

// No card controller counts as an empty row. `LevelHasGoals` answers false in that case, so
// callers need both to tell a finished row from a missing one.
bool GameRefManager::IsCardRemoveAll() const { return !cardController || cardController->IsRemovedAllCards(); }

bool GameRefManager::LevelHasGoals() const { return cardController && cardController->HasGoals(); }

int GameRefManager::GetCurrentDisplayLevel() const { return GameData::GetCurrentDisplayLevel(); }

LevelDifficulty GameRefManager::GetLevelDifficulty() {
    // Asks the database by `CurrentLevel`, not through `CurrentLevelData`, so it also answers when
    // that pointer has not been set; with no database it is `Normal`.
    LevelDatabase* db = GetLevelDatabase();
    return db ? db->GetLevelDifficulty(CurrentLevel) : LevelDifficulty::Normal;
}

// Refreshes the two level numbers but not `CurrentLevelData`, which keeps pointing at the level
// prepared before.
void GameRefManager::RenewGetLevelData() {
    CurrentLevel = GameData::GetCurrentLevel();
    currentDisplayLevel = GameData::GetCurrentDisplayLevel();
}

void GameRefManager::Pause(int id) {
    // The freeze cannot run out during the pause: the flags set below stop `Update` from feeding
    // the clock, so its counter stands still.
    clockController.StartFreeze();
    disableTouch = true;
    isSpawning = true;
    disablePause = true;
    // Each call adds one entry, even for an id already listed, and needs its own `Resume`. After
    // `Pause(1)`, `Pause(2)` and `Resume(1)` the list still holds 2 and the level stays held.
    _ListPauseIds.push_back(id);
}

void GameRefManager::Resume(int id) {
    auto it = std::find(_ListPauseIds.begin(), _ListPauseIds.end(), id);
    // An unknown id changes nothing, so a stray `Resume` cannot end a pause that someone else
    // holds.
    if (it == _ListPauseIds.end()) return;
    _ListPauseIds.erase(it);
    if (!_ListPauseIds.empty()) return;
    clockController.EndFreeze();
    disableTouch = false;
    isSpawning = false;
    disablePause = false;
}

void GameRefManager::CheckApplicationPause(bool pause) {
    GamePlayState state = GamePlayStateManager::CurrentGamePlayState();
    if (pause) {
        lastTimeLoseFocus = engine::Time::realtimeSinceStartup;
        // The marks set here are cleared on the way back in below, so they remain when the app is
        // closed in the background. A bonus level or unlimited hearts put no heart at risk.
        if (StateManager::I()->CouldLoseProgress()) {
            GameData::SetQuitFromTaskManager();
            bool bonus = CurrentLevelData && CurrentLevelData->gameMode == GameModeType::Bonus;
            if (!Heart::isUnlimitHeartTime() && !bonus) GameData::SetPossibleLoseHeart();
        }
        // A game already in `Pause` is left alone. `state` was read before the change, so the
        // trace below reports what the player left.
        if (state == GamePlayState::Play) {
            disableTouch = true;
            OnChangeGameState(GamePlayState::Pause);
        }
        engine::GameTrace::Emit("app_background", {{"state", static_cast<int>(state)}});
        return;
    }
    GameData::ClearQuitFromTaskManager();
    GameData::ClearPossibleLoseHeart();
    GameEventLog::sessionFlag = true;
    engine::GameTrace::Emit("app_foreground", {{"away", GetTimeLoseFocus()}});
    ResumeFromSplashAd();
}

void GameRefManager::ResumeFromSplashAd() {
    StopCoroutineWaitForResumeGame();  // this return decides the resume; a wait still pending must not resume twice
    bool mayResume = StateManager::I()->IsAvailableToResumeGameplay();
    // Every condition must hold before an ad is considered, and `IsCreated` is asked before `Get`
    // further down. If one fails, the level resumes directly at the end.
    if (mayResume && FirebaseRemoteConfigMgr::enableSplashAds && engine::AdsFacade::IsForcedAdsEnabled() &&
        MeetTimeShowSplashAd() && services::ServicePort<services::IAdMediation>::IsCreated()) {
        services::IAdMediation& ads = services::ServicePort<services::IAdMediation>::Get();
        const services::ShowingAd* showing = ads.Showing();
        bool interstitialShowing = showing && showing->format == services::AdFormat::Interstitial;
        if (!interstitialShowing && ads.IsInterstitialReady()) {
            // Tested in `finish`, because this manager may be gone by the time the ad closes.
            engine::Ref<GameRefManager> self = this;
            // The callback has to unsubscribe itself, but its token exists only once `Subscribe`
            // has returned. A shared list lets the copy already handed over see the token added
            // afterwards.
            auto done = std::make_shared<std::vector<engine::EventToken>>();
            auto finish = [self, done, &ads] {
                for (engine::EventToken t : *done) {
                    ads.onInterstitialClosed.Unsubscribe(t);
                }
                done->clear();
                if (!self) return;
                engine::Log::Info("Show inter splash ads");
                self->OnResume(false);
            };
            done->push_back(ads.onInterstitialClosed.Subscribe(finish));
            ads.ShowInterstitial("iv_splash_ads");
            // No close event is awaited for an ad that did not appear. `finish` also drops the
            // subscription, so a later interstitial does not trigger this resume again.
            if (!ads.Showing()) finish();  // could not show: the completion runs at once
            return;
        }
    }
    OnResume(false);
}

bool GameRefManager::MeetTimeShowSplashAd() const {
    // Coming back from a rewarded video is not a return from outside the game, so no further ad
    // follows it.
    if (isShowingRewardedVideo) return false;
    if (services::ServicePort<services::IAdMediation>::IsCreated()) {
        const services::ShowingAd* showing = services::ServicePort<services::IAdMediation>::Get().Showing();
        if (showing && showing->format == services::AdFormat::RewardedVideo) return false;
    }
    // Strictly more than 5 s away: 4 s or exactly 5 s shows no ad, 6 s may.
    return engine::Time::realtimeSinceStartup - lastTimeLoseFocus > 5.0f;
}

float GameRefManager::GetTimeLoseFocus() const { return engine::Time::realtimeSinceStartup - lastTimeLoseFocus; }

void GameRefManager::StartCoroutineWaitForResumeGame() {
    // One wait at a time: a second request while one is pending does not restart the half second.
    if (waitForResume_) return;
    waitForResume_ = StartRoutine(C_WaitForResume());
}

engine::Routine GameRefManager::C_WaitForResume() {
    co_await engine::Wait::RealSeconds(0.5);
    OnResume(false);
    // Frees the slot once the wait is over; otherwise the test in
    // `StartCoroutineWaitForResumeGame` would turn down later requests.
    waitForResume_ = {};
}

void GameRefManager::StopCoroutineWaitForResumeGame() {
    if (waitForResume_) StopRoutine(waitForResume_);
    waitForResume_ = {};
}

void GameRefManager::IncreaseCoinCollected(int amount) {
    // Zero and negative amounts are ignored, so this method cannot lower the count.
    if (amount > 0) CurrentLevelCoinCollected += amount;
}

void GameRefManager::IncreaseWeeklyProgress() {
    ++WeeklyCollectedInLevel;
    LevelMetaPort::Get().OnWeeklyObjectCollected();
}

// Turns a level number into an index: 10 gives 9 and 3 gives 2. Numbers below 3 give index 1, so
// the first level, which has no clock, is not reached this way.
void GameRefManager::CheatToLevel(int level) { GameData::ForceUpdateLevel(level < 3 ? 1 : level - 1); }

void GameRefManager::OnChangeGameState(GamePlayState state) {
    GamePlayState prev = GamePlayStateManager::CurrentGamePlayState();
    GamePlayStateManager::ChangeGamePlayState(state);
    // Read back, not taken from the argument, so the events follow the state actually in force.
    // They fire on a real change: `Play` to `Play` raises nothing.
    GamePlayState now = GamePlayStateManager::CurrentGamePlayState();
    if (now == GamePlayState::Pause && prev != GamePlayState::Pause) {
        OnPauseGameplay().Raise();
    } else if (now == GamePlayState::Play && prev != GamePlayState::Play) {
        OnResumeGameplay().Raise();
        if (!FirebaseRemoteConfigMgr::musicOn) {
            AudioSystem::StopMusic(0);
        } else if (prev == GamePlayState::Null) {
            AudioSystem::StopMusic(0);
            AudioSystem::playMusicAtGame();
        }
    }
}

void GameRefManager::CheatKeyBoard() {
    if (!developerCheats) return;
    ViewManager* views = ViewManager::instance();
    // A missing view manager counts as being outside the game view, so the chest keys work then
    // too.
    if (!views || views->CurrentViewID() != ViewID::Game) {
        // S wins when both keys are down.
        const bool star = engine::Input::GetKeyDown(engine::KeyCode::S);
        if (star || engine::Input::GetKeyDown(engine::KeyCode::L)) LevelMetaPort::Get().PressHomeChest(star);
    }
    if (GamePlayStateManager::CurrentGamePlayState() != GamePlayState::Play) return;
    // `GetKey` asks whether C is held, `GetKeyDown` whether the second key went down this frame,
    // so each shortcut fires once per press.
    if (!engine::Input::GetKey(engine::KeyCode::C)) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::D)) CheatDoneLevel();
    if (engine::Input::GetKeyDown(engine::KeyCode::S)) OnBombTriggering();
    if (engine::Input::GetKeyDown(engine::KeyCode::O)) CheatToOneSecond();
}

void GameRefManager::CheatDoneLevel() {
    engine::Log::Warning("GameRefManager: developer cheat: level done");
    OnAllPropInLevelCollected();
}

void GameRefManager::CheatToOneSecond() {
    engine::Log::Warning("GameRefManager: developer cheat: one second left");
    // Keeps the maximum, so the bar shows the true fraction: 1 s of 200 gives 0.005. The `false`
    // leaves a running freeze in place, and the total time is not touched.
    clockController.Init(1, clockController.MAXTime(), false);
}

void GameRefManager::Update() {
    CheatKeyBoard();
    // With touch blocked even the completion test below waits, so the tick is switched off on the
    // first unblocked frame.
    if (!tickEnabled_ || disableTouch) return;
    if (isComplete) {
        engine::Log::Info("GameRefManager: level complete, remaining time " +
                          std::to_string(clockController.RemainTime()));
        tickEnabled_ = false;
        return;
    }
    // `isSpawning` is set by `Pause(int)` and holds the clock without a change of the play state.
    if (!isSpawning && GamePlayStateManager::CurrentGamePlayState() == GamePlayState::Play && CurrentLevel != 0)
        clockController._Update(engine::Time::deltaTime);
}

void GameRefManager::OnApplicationPause(bool pause) { CheckApplicationPause(pause); }

}  // namespace game
