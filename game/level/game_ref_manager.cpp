#include "game/level/game_ref_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "engine/net/reachability.h"
#include "engine/template/ads_facade.h"
#include "engine/template/upgrades_controller.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/resource_change_tracking.h"
#include "game/analytics/tracking_manager.h"
#include "game/audio/audio_system.h"
#include "game/core/config/animate_resource.h"
#include "game/core/config/constant.h"
#include "game/core/pools/g_pool_manager.h"
#include "game/core/services/firebase_instance.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "game/gameplay/ground/ground_generator.h"
#include "game/gameplay/hole/hole_size_upgrade.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/level/game_config.h"
#include "game/gameplay/level/game_controller.h"
#include "game/gameplay/level/game_mode_base.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/gameplay/level/level_behavior.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/props/prop_behavior.h"
#include "game/gameplay/props/prop_type_extensions.h"
#include "game/gameplay/props/triggerable_prop.h"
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
#include "game/ui/screens/screen_shield.h"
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

// The level leaderboard's id in the social layer.
constexpr const char* kLevelLeaderboardId = "pqglw3JSbtzWmCyhaVSO";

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

int HoleSize() { return PlayerBehavior::Player() ? PlayerBehavior::Player()->ShowingEnergyLevel() : 0; }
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
    transitionDone_ =
        TransitionLoadingController::OnDoneCloseTransLoading().Subscribe([this] { OnStartAnimCardGameplay(); });
    engine::Tweens::SetCapacity(5000, 5000);
    AudioSystem::Init();
    engine::Input::multiTouchEnabled = false;
    engine::Application::targetFrameRate = 61;
    _ListPauseIds.clear();
    GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Null);
    clockController.SetOwner(this);
    clockController.OnTimeOut.Subscribe([] {
        if (GameModeBase* mode = LevelController::GameMode) mode->OnLevelTimeOut();
    });
    clockController.OnCleared.Subscribe([this] { OnAfterClockCleared(); });
    // The clock opens its gate on the first touch and gives interaction back once the level starts.
    startTimer_ = OnStartTimer().Subscribe([this] { clockController.OpenStartGate(); });
    startGameplayAnim_ = OnStartGameplayAnim().Subscribe([this] {
        if (!BoosterManager::IsDuringPreBoosterAnim()) EnableGameplayInteraction(false, false);
    });
}

void GameRefManager::Start() {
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
    if (lastLevelWasBonus_) LevelMetaPort::Get().CheckHardLevelOnHome();
    if (CurrentLevelCoinCollected < 1) return;
    if (ResourcesAnimationController* fly = ResourcesAnimationController::Instance()) {
        AnimateResource coins;
        coins.Coin = CurrentLevelCoinCollected;
        fly->SetResource(coins);
        fly->StartAnimation();
    }
    engine::GameTrace::Emit("level_coins_shown", {{"coins", CurrentLevelCoinCollected}});
    CurrentLevelCoinCollected = 0;
}

LevelDatabase* GameRefManager::GetLevelDatabase() {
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
    return levelDatabase ? levelDatabase : LevelController::Database();
}

std::string GameRefManager::FormatTimeLimit(float seconds) { return ClockController::FormatTime(seconds, false); }

void GameRefManager::PrepareLevel(bool isIgnoreTransitionLoad) {
    engine::Log::Info("---PrepareLevel");
    DisableGameplayInteraction(false, false);
    disablePause = false;
    IsTimeUpContinue = false;
    IsPreventBooster = false;
    BoosterManager::ResetAnimTrigger();
    // The last level's tutorial check does not count for this one: until its cards are in and checked, a touch
    // (under the transition screen) does not start it.
    if (TutorialManager* tutorials = TutorialManager::instance()) tutorials->OnLevelPrepared();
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
    GameData::ForceUpdateLevel(levelIndex < 0 ? 0 : levelIndex);
    PrepareLevel(false);
    // The in-level view entered before the jump stored the level: its label is read again.
    if (StateGame* view = StateGame::instance()) view->UpdateData();
    PrepareTransitionLoading(false);
    TransitionLoadingController* screen = TransitionLoadingController::instance();
    co_await engine::Wait::RealSeconds(screen ? screen->fadeInDuration : 0.0f);
    OnChangeGameState(GamePlayState::Play);
    co_await engine::Wait::NextFrame();
    OnPlayClicked(LevelStartPlacement::Home);
}

void GameRefManager::OnPlayClicked(LevelStartPlacement placement) {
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
    isComplete = false;
    processWinCondition = false;
    levelLost_ = false;
    if (GameController* gc = GameController::instance())
        gc->LoadLevel(CurrentLevel);
    else
        engine::Log::Error("GameRefManager: no game controller to load level " + std::to_string(CurrentLevel));
    LevelDatabase* db = GetLevelDatabase();
    Level* level = db ? db->GetLevel(CurrentLevel) : nullptr;
    if (!level) {
        engine::Log::Error("GameRefManager: level start not tracked: no level data for " +
                           std::to_string(CurrentLevel));
        return;
    }
    CurrentLevelData = level;
    LevelMetaPort::Get().OnLevelStarted(CurrentLevel + 1);
    lastLevelWasBonus_ = level->gameMode == GameModeType::Bonus;
    if (level->gameMode == GameModeType::Bonus) {
        GameEventLog::TrackEventBonusLevelStart(CurrentLevel, level->timer);
        return;
    }
    int goals = 0;
    for (const auto& [id, count] : level->GetGoalCounts()) goals += count;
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
    if (CurrentLevel == 0) return;
    if (!(time > 0)) {
        engine::Log::Warning("GameRefManager: level " + std::to_string(CurrentLevel + 1) + " has a clock of " +
                             std::to_string(time) + " s, using 1 s");
        time = 1;
    }
    clockController.Init(time, time, true);
    clockController.InitTotalTime(time);
    engine::GameTrace::Emit("clock_set", {{"seconds", time}, {"text", clockController.timeText()}});
}

void GameRefManager::OnStartAnimCardGameplay() {
    _isStartAnimCard = true;
    if (cardController && GamePlayStateManager::CurrentGamePlayState() == GamePlayState::Play)
        cardController->AnimateCards([this] { TriggerCardStartAnimComplete(); }, true);
}

void GameRefManager::TriggerCardStartAnimComplete() { OnCardStartAnimComplete().Raise(); }

void GameRefManager::StartTimer() {
    if (CurrentLevel != 0) {
        EnableGameplayInteraction(false, false);
        OnStartTimer().Raise();
        engine::GameTrace::Emit("clock_started", {{"remaining", clockController.RemainTime()}});
    }
    OnStartGameplayAnim().Raise();
}

void GameRefManager::SetBlockTouch(bool touchState) {
    disableTouch = touchState;
    engine::Log::Warning(std::string("GameRefManager: block touch ") + (touchState ? "true" : "false"));
}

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
    if (callFromPause || (GamePlayStateManager::CurrentGamePlayState() == GamePlayState::Pause && !blockingPopup)) {
        disableTouch = false;
        OnChangeGameState(GamePlayState::Play);
    }
}

bool GameRefManager::IsCardRemoveAll() const { return !cardController || cardController->IsRemovedAllCards(); }

bool GameRefManager::LevelHasGoals() const { return cardController && cardController->HasGoals(); }

int GameRefManager::GetCurrentDisplayLevel() const { return GameData::GetCurrentDisplayLevel(); }

LevelDifficulty GameRefManager::GetLevelDifficulty() {
    LevelDatabase* db = GetLevelDatabase();
    return db ? db->GetLevelDifficulty(CurrentLevel) : LevelDifficulty::Normal;
}

void GameRefManager::RenewGetLevelData() {
    CurrentLevel = GameData::GetCurrentLevel();
    currentDisplayLevel = GameData::GetCurrentDisplayLevel();
}

void GameRefManager::Pause(int id) {
    clockController.StartFreeze();
    disableTouch = true;
    isSpawning = true;
    disablePause = true;
    _ListPauseIds.push_back(id);
}

void GameRefManager::Resume(int id) {
    auto it = std::find(_ListPauseIds.begin(), _ListPauseIds.end(), id);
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
        if (StateManager::I()->CouldLoseProgress()) {
            GameData::SetQuitFromTaskManager();
            bool bonus = CurrentLevelData && CurrentLevelData->gameMode == GameModeType::Bonus;
            if (!Heart::isUnlimitHeartTime() && !bonus) GameData::SetPossibleLoseHeart();
        }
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
    if (mayResume && FirebaseRemoteConfigMgr::enableSplashAds && engine::AdsFacade::IsForcedAdsEnabled() &&
        MeetTimeShowSplashAd() && services::ServicePort<services::IAdMediation>::IsCreated()) {
        services::IAdMediation& ads = services::ServicePort<services::IAdMediation>::Get();
        const services::ShowingAd* showing = ads.Showing();
        bool interstitialShowing = showing && showing->format == services::AdFormat::Interstitial;
        if (!interstitialShowing && ads.IsInterstitialReady()) {
            engine::Ref<GameRefManager> self = this;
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
            if (!ads.Showing()) finish();  // could not show: the completion runs at once
            return;
        }
    }
    OnResume(false);
}

bool GameRefManager::MeetTimeShowSplashAd() const {
    if (isShowingRewardedVideo) return false;
    if (services::ServicePort<services::IAdMediation>::IsCreated()) {
        const services::ShowingAd* showing = services::ServicePort<services::IAdMediation>::Get().Showing();
        if (showing && showing->format == services::AdFormat::RewardedVideo) return false;
    }
    return engine::Time::realtimeSinceStartup - lastTimeLoseFocus > 5.0f;
}

float GameRefManager::GetTimeLoseFocus() const { return engine::Time::realtimeSinceStartup - lastTimeLoseFocus; }

void GameRefManager::StartCoroutineWaitForResumeGame() {
    if (waitForResume_) return;
    waitForResume_ = StartRoutine(C_WaitForResume());
}

engine::Routine GameRefManager::C_WaitForResume() {
    co_await engine::Wait::RealSeconds(0.5);
    OnResume(false);
    waitForResume_ = {};
}

void GameRefManager::StopCoroutineWaitForResumeGame() {
    if (waitForResume_) StopRoutine(waitForResume_);
    waitForResume_ = {};
}

void GameRefManager::IncreaseCoinCollected(int amount) {
    if (amount > 0) CurrentLevelCoinCollected += amount;
}

void GameRefManager::IncreaseWeeklyProgress() {
    ++WeeklyCollectedInLevel;
    LevelMetaPort::Get().OnWeeklyObjectCollected();
}

void GameRefManager::CheatToLevel(int level) { GameData::ForceUpdateLevel(level < 3 ? 1 : level - 1); }

void GameRefManager::OnGoalPropsRemoved() {
    if (CurrentLevel == 0)
        if (TutorialManager* tutorials = TutorialManager::instance()) tutorials->TurnOffAllFirstTutText();
    if (IsCardRemoveAll() && !isComplete) {
        isComplete = true;
        processWinCondition = true;
    }
}

void GameRefManager::OnLevelEndAllAnimComplete() {
    if (!processWinCondition) return;
    processWinCondition = false;
    if (GameModeBase* mode = LevelController::GameMode) mode->OnClearLevel();
}

void GameRefManager::OnAllPropInLevelCollected() {
    if (isComplete) return;
    isComplete = true;
    if (CurrentLevel == 0)
        if (TutorialManager* tutorials = TutorialManager::instance()) tutorials->TurnOffAllFirstTutText();
    if (GameModeBase* mode = LevelController::GameMode) mode->OnClearLevel();
}

void GameRefManager::TrackLevelMilestones(int n) {
    const std::string name = "COMPLETE_LEVEL_" + std::to_string(n);
    if (n >= 10 && n <= 50 && n % 5 == 0) TrackingManager::TrackEvent(name);
    if (n == 1 || (n >= 10 && n <= 50)) TrackingManager::TrackLimitedEvent(name);
    if (n == 5 || n == 100 || n == 150 || n == 200 || n == 250 || n == 300 || n == 350 || n == 400 || n == 500)
        TrackingManager::TrackLimitedEvent(name);
}

void GameRefManager::OnClearLevel() {
    isComplete = true;
    if (PropTypeExtensions::MeetLevelRequired(PropType::Bomb)) PropTypeExtensions::SetDidShowTutorial(PropType::Bomb);
    if (ScreenShield* shield = ScreenShield::instance()) shield->EnableShieldWithOutInitiator();
    DataAvailable = false;
    CheckoutInGameCoinCollected(1);
    CalculateStar();
    // Told once the win is in the store (below), so whatever follows the line, a kill included, finds it there.
    nlohmann::json won = {{"level", CurrentLevel + 1},
                          {"stars", NumOfStar},
                          {"coins", CurrentLevelCoinCollected},
                          {"remaining", clockController.RemainTime()}};
    clockController.OnClear();
    if (cardController) cardController->Stop();
    disableTouch = true;
    int display = GameData::GetCurrentDisplayLevel();
    TrackLevelMilestones(display);
    GameEventLog::TrackEventLevelEnd(true, GetPlayingTime(), GetRemainingTime(),
                                     cardController ? cardController->GoalAchieved() : 0, "null", HoleSize(), NumOfStar,
                                     WeeklyCollectedInLevel, LastLevelStartPlacement, GetLevelDifficulty());
    if (FirebaseRemoteConfigMgr::CRUFOEnable && currentDisplayLevel >= FirebaseRemoteConfigMgr::LevelCRUFO())
        GameData::IncreaseShoppingBasketProgress();
    if (display == 1) GameEventLog::TrackTutorialGamePlay("complete");
    if (CurrentLevelData && CurrentLevelData->levelDifficulty == LevelDifficulty::Super)
        GameData::IncreaseBonusLevelIndices();
    GameData::IncreaseLevel();
    LevelMetaPort::Get().ReportLevelWon();
    PushLeaderboardIfDue();
    GameData::ResetLoseStreak();
    GameData::ClearOriginalStats();
    GameData::IncreaseWinStreak();
    LevelMetaPort::Get().OnLevelWon();
    CurrentLevel = GameData::GetCurrentLevel();
    currentDisplayLevel = GameData::GetCurrentDisplayLevel();
    // The win reaches the store now, in one transaction: a kill on the win popup must not undo it.
    engine::Prefs::Save();
    engine::GameTrace::Emit("level_won", won);
    engine::GameTrace::Emit("level_raised", {{"level", GameData::GetCurrentDisplayLevel()},
                                             {"win_streak", GameData::GetCurrentWinStreak()}});
}

void GameRefManager::PushLeaderboardIfDue() {
    LevelMetaPort& meta = LevelMetaPort::Get();
    meta.AddSeasonalLeaderboardPoint();
    // The level leaderboard's score through the social layer's game port: the display level, already raised.
    int score = meta.LeaderboardScore(kLevelLeaderboardId);
    if (_levelHasPushed == 0 || score - _levelHasPushed > 4) {
        meta.PushAllLeaderboards();
        engine::GameTrace::Emit("leaderboard_push", {{"leaderboard", kLevelLeaderboardId}, {"score", score}});
        _levelHasPushed = score;
    }
}

void GameRefManager::OnAfterClockCleared() { StartRoutine(C_WaitForGoalCard()); }

engine::Routine GameRefManager::C_WaitForGoalCard() {
    // Checked once a frame: the clear stops the card animations in the same step, so this is normally the next one.
    do {
        co_await engine::Wait::NextFrame();
    } while (cardController && cardController->IsCardAnimationActive());
    OnChangeGameState(GamePlayState::Pause);
    PopupID popup = LevelController::GameMode ? LevelController::GameMode->GetCompletePopupID() : PopupID::Compliment;
    if (PopupManager* popups = PopupManager::instance()) popups->LoadPopup(popup);
}

void GameRefManager::StarFractions(LevelDifficulty difficulty, float& stars3, float& stars2) {
    switch (difficulty) {
        case LevelDifficulty::Hard:
            stars3 = 0.5f;
            stars2 = 0.25f;
            return;
        case LevelDifficulty::Super:
            stars3 = 0.6f;
            stars2 = 0.3f;
            return;
        default:
            stars3 = 0.4f;
            stars2 = 0.2f;
            return;
    }
}

void GameRefManager::GetTimePerThreeStarReward(float& stars3, float& stars2) {
    StarFractions(CurrentLevelData ? CurrentLevelData->levelDifficulty : LevelDifficulty::Normal, stars3, stars2);
}

void GameRefManager::CalculateStar() {
    float maxTime = clockController.MAXTime();
    if (maxTime <= 0) {
        engine::Log::Info("[QA-5069] maxTime");
        NumOfStar = 3;
        return;
    }
    float fraction = clockController.RemainTime() / maxTime;
    LevelDifficulty difficulty = CurrentLevelData ? CurrentLevelData->levelDifficulty : LevelDifficulty::Normal;
    switch (difficulty) {
        case LevelDifficulty::Hard:
            NumOfStar = fraction > 0.5f ? 3 : fraction >= 0.25f ? 2 : 1;
            break;
        case LevelDifficulty::Super:
            NumOfStar = static_cast<double>(fraction) > 0.6 ? 3 : static_cast<double>(fraction) >= 0.3 ? 2 : 1;
            break;
        default:  // Normal, and any other difficulty by the Normal rule
            NumOfStar = static_cast<double>(fraction) > 0.4 ? 3 : static_cast<double>(fraction) >= 0.2 ? 2 : 1;
            break;
    }
}

void GameRefManager::CheckoutInGameCoinCollected(float multiplyValue) {
    int grant = CurrentLevelCoinCollected;
    bool multiplied = multiplyValue > 1;
    if (multiplied) {
        float product = static_cast<float>(CurrentLevelCoinCollected) * multiplyValue;
        int total = static_cast<int>(std::nearbyint(product));  // halves go to the even neighbour
        grant = total - CurrentLevelCoinCollected;
        CurrentLevelCoinCollected = total;
    }
    AnimateResource reward;
    reward.Coin = grant;
    GameData::IncreaseResources(reward);
    if (multiplied)
        EventTracking::ResourceChangeTracking::TrackSourceAds(reward, EventTracking::ItemIDSource::BonusLevel);
    else
        EventTracking::ResourceChangeTracking::TrackSourceClaim(reward, EventTracking::ItemIDSource::BonusLevel);
    engine::GameTrace::Emit("level_grant", {{"what", "coin"},
                                            {"amount", grant},
                                            {"why", multiplied ? "level_coins_multiplied" : "level_coins"},
                                            {"source", "BonusLevel"},
                                            {"kind", multiplied ? "Ads" : "Claim"}});
}

void GameRefManager::OnClearBonusLevel() {
    isComplete = true;
    CheckoutInGameCoinCollected(1);
    if (ScreenShield* shield = ScreenShield::instance()) shield->EnableShieldWithOutInitiator();
    DataAvailable = false;
    engine::GameTrace::Emit("level_won",
                            {{"level", CurrentLevel + 1}, {"bonus", true}, {"coins", CurrentLevelCoinCollected}});
    clockController.OnClear();
    if (cardController) cardController->Stop();
    disableTouch = true;
    GameEventLog::TrackEventBonusLevelEnd(CurrentLevel, CurrentLevelData ? CurrentLevelData->timer : 0.0f,
                                          GetPlayingTime(), GetRemainingTime(), CurrentLevelCoinCollected, HoleSize(),
                                          true);
    RenewGetLevelData();
}

void GameRefManager::OnTimeUp() {
    engine::GameTrace::Emit("level_lost", {{"level", CurrentLevel + 1}, {"reason", "time_up"}});
    levelLost_ = true;
    // The normal modes' time-out opens the time-up popup first, with the state still Play.
    if (PopupManager* popups = PopupManager::instance()) popups->LoadPopup(PopupID::TimeUp);
    OnChangeGameState(GamePlayState::Pause);
    disableTouch = true;
    AudioSystem::PlaySFX("22186 marimba failed ring double-full", 0.7f);
}

void GameRefManager::IncreaseTime(float time, bool isClearBox) {
    disableTouch = false;
    levelLost_ = false;
    if (!isClearBox) IsTimeUpContinue = true;
    clockController.Init(time, clockController.MAXTime(), false);
}

void GameRefManager::OnBombTriggering() {
    engine::GameTrace::Emit("level_lost", {{"level", CurrentLevel + 1}, {"reason", "bomb"}});
    levelLost_ = true;
    disableTouch = true;
    OnChangeGameState(GamePlayState::Pause);
    if (PopupManager* popups = PopupManager::instance()) popups->LoadPopup(PopupID::OutOfBox);
}

void GameRefManager::OnBombRevive() {
    disableTouch = false;
    levelLost_ = false;
    OnChangeGameState(GamePlayState::Play);
    LevelController::ReviveSuccess();
}

void GameRefManager::OnQuitGameplay() {
    OnChangeGameState(GamePlayState::Null);
    if (ViewManager* views = ViewManager::instance()) views->ChangeToHomeView(false, false);
    OnGameToHome();
    if (LevelController::LevelBehavior) LevelController::ClearLevelWorld();
}

void GameRefManager::OnQuitBonusLevel() {
    GameEventLog::TrackEventBonusLevelQuit(CurrentLevel, GetPlayingTime(), GetRemainingTime(),
                                           CurrentLevelCoinCollected, HoleSize());
    GameEventLog::TrackEventBonusLevelEnd(CurrentLevel, CurrentLevelData ? CurrentLevelData->timer : 0.0f,
                                          GetPlayingTime(), GetRemainingTime(), CurrentLevelCoinCollected, HoleSize(),
                                          false);
    CurrentLevelCoinCollected = 0;
    OnChangeGameState(GamePlayState::Null);
    if (ViewManager* views = ViewManager::instance()) views->ChangeToHomeView(false, false);
    OnGameToHome();
    if (LevelController::LevelBehavior) LevelController::ClearLevelWorld();
}

void GameRefManager::OnGameToHome() {
    for (auto& go : hiddenInPlay)
        if (go) go->SetActive(true);
    if (cardController) cardController->ClearCardStackAndIcon();
    ClearDraggableObjectsAndRelatedEffects();
    PrepareLevel(false);
}

void GameRefManager::ResetBoardData() {
    if (cardController) {
        cardController->ClearCardStackAndIcon();
        cardController->ClearDataAndStopAnimations();
    }
    ClearDraggableObjectsAndRelatedEffects();
}

void GameRefManager::ClearLevelData() {
    ResetBoardData();
    DataAvailable = false;
}

void GameRefManager::SpawnAdditionObject() {
    // A placement still waiting from a level left early would otherwise drop its basket into this one.
    if (spawnRoutine_) StopRoutine(spawnRoutine_);
    spawnRoutine_ = StartRoutine(C_SpawnAdditionObject());
}

engine::Routine GameRefManager::C_SpawnAdditionObject() {
    co_await engine::Wait::Until([] {
        LevelController* lc = LevelController::instance.get();
        return lc && lc->IsLoadingComplete() && lc->IsLoadingPropComplete();
    });
    isSpawning = true;
    BasketAnimatorController* basket = BasketAnimatorController::I();
    if (basket) basket->Init();
    _additionProp.clear();
    co_await engine::Wait::Until([] {
        TransitionLoadingController* screen = TransitionLoadingController::instance();
        return !screen || screen->IsTransitionVisualsHidden();
    });
    if (FirebaseRemoteConfigMgr::CRUFOEnable && currentDisplayLevel >= FirebaseRemoteConfigMgr::LevelCRUFO()) {
        int progress = GameData::GetShoppingBasketProgress();
        if (progress >= 1 && progress <= 3) {
            for (BoosterType kind : {BoosterType::Energy, BoosterType::ExtraTime}) {
                std::optional<PropList> items = co_await SpawnMiniBooster(kind, progress);
                if (items) _additionProp.insert(_additionProp.end(), items->begin(), items->end());
            }
        }
    }
    co_await engine::Wait::NextFrame();
    if (std::optional<int> weeklyObjects = LevelMetaPort::Get().WeeklyObjectsToSpawn())
        SpawnWeeklyObject(*weeklyObjects);
    AudioSystem::PlaySFX("Objects_Dropping", 0.9f);
    for (auto& go : hiddenInPlay)
        if (go) go->SetActive(false);
    isSpawning = !_ListPauseIds.empty();
    engine::GameTrace::Emit("extra_objects", {{"level", CurrentLevel + 1},
                                              {"count", static_cast<int>(_additionProp.size())},
                                              {"basket", basket && basket->CheckPlay()}});

    basket = BasketAnimatorController::I();
    if (!basket || !basket->CheckPlay()) co_return;
    // The pre-level boosters' fly-in: its icons on the view, or the start-of-level sequence that flies them.
    auto flyInPlaying = [] {
        StateGame* view = StateGame::instance();
        return (view && view->IsPlayingPreBooster()) || BoosterManager::IsDuringPreBoosterAnim();
    };
    const bool flyInAtStart = flyInPlaying();
    co_await engine::Wait::Until([this, flyInPlaying] {
        StateGame* view = StateGame::instance();
        engine::Image* cover = view ? view->BlackScreenCover() : nullptr;
        bool coverShown = cover && cover->gameObject()->activeInHierarchy();
        bool cardsAnimating = cardController && cardController->IsCardAnimationActive();
        return !coverShown && !cardsAnimating && _isStartAnimCard && !flyInPlaying();
    });
    if (flyInAtStart) co_await engine::Wait::Seconds(kBasketAfterFlyInDelay);
    if (!(basket = BasketAnimatorController::I())) co_return;
    basket->Play();
    engine::GameTrace::Emit("basket_played",
                            {{"level", CurrentLevel + 1}, {"items", static_cast<int>(basket->list.size())}});
    _isStartAnimCard = false;
    co_await engine::Wait::Seconds(kBasketPlayWait);
}

engine::Task<engine::GameObject*> GameRefManager::MiniBoosterTemplate(const Prop& definition) {
    const std::string& key = definition.ModelKey();
    if (auto it = miniBoosterTemplates_.find(key); it != miniBoosterTemplates_.end() && it->second)
        co_return it->second.get();
    const engine::Prefab* prefab = nullptr;
    try {
        if (LevelBehavior* world = LevelController::LevelBehavior.get())
            prefab = co_await world->GetPropPrefab(definition);
        else
            prefab = engine::Prefabs::Get(key);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GameRefManager: no model for mini booster ") + definition.uniqueID + ": " +
                           e.what());
    }
    if (!prefab || !templateRoot_) co_return nullptr;
    // Built under an inactive parent so the template itself never wakes; the pool hands out its clones.
    engine::GameObject* templ = engine::Instantiate(*prefab, templateRoot_->transform());
    if (!templ || !templ->GetComponent<TriggerableProp>()) {
        engine::Log::Error("GameRefManager: the model of mini booster " + definition.uniqueID +
                           " is not a special prop");
        if (templ) engine::DestroyImmediate(templ);
        co_return nullptr;
    }
    engine::GameObject::Create("BasketCollider", templ->transform())->AddComponent<BoosterMeshColliderInBasket>();
    miniBoosterTemplates_[key] = templ;
    co_return templ;
}

engine::Task<std::optional<GameRefManager::PropList>> GameRefManager::SpawnMiniBooster(BoosterType boosterType,
                                                                                       int amount) {
    PropType kind;
    if (boosterType == BoosterType::ExtraTime)
        kind = PropType::Clock;
    else if (boosterType == BoosterType::Energy)
        kind = PropType::Energy;
    else
        co_return std::nullopt;
    const std::string id = ToString(kind);
    PropList result;
    for (int i = 0; i < amount; ++i) {
        const Prop* definition = LevelDatabase::GetProp(id);
        if (!definition) {
            engine::Log::Error("GameRefManager: no prop definition " + id + " for the mini boosters");
            break;
        }
        Prop def = *definition;  // the database may be replaced while the model loads
        engine::GameObject* templ = co_await MiniBoosterTemplate(def);
        engine::GameObject* go = templ ? GPoolManager::Spawn(templ) : nullptr;
        auto* item = go ? go->GetComponent<TriggerableProp>() : nullptr;
        if (!item) break;
        item->Init(def, PropPlacement{id, engine::Vector3::zero(), engine::Vector3::zero(), engine::Vector3::one()},
                   true);
        item->SetOnEatenCallback(nullptr);
        result.emplace_back(item);
        if (BasketAnimatorController* basket = BasketAnimatorController::I()) basket->Add(item);
    }
    if (result.empty()) co_return std::nullopt;
    co_return result;
}

float GameRefManager::HoleRadiusOfStage(int stage) {
    if (!holeUpgrade)
        if (engine::UpgradesController* upgrades = engine::UpgradesController::instance())
            holeUpgrade = upgrades->GetUpgradeShared<HoleSizeUpgrade>(engine::UpgradeType::HoleSize);
    if (!holeUpgrade || holeUpgrade->StageCount() == 0) return 1.0f;
    int last = holeUpgrade->StageCount() - 1;
    return holeUpgrade->GetStage(std::clamp(stage, 0, last))->holeRadius;
}

int GameRefManager::WeeklyObjectStageCap() {
    LevelBehavior* world = LevelController::LevelBehavior.get();
    HoleRadiusOfStage(0);  // looks the ladder up
    if (!world || !holeUpgrade || holeUpgrade->StageCount() == 0) return std::numeric_limits<int>::max();
    float income = 0;
    for (const auto& [id, count] : world->GoalData()) {
        auto it = world->GoalPropData().find(id);
        if (it == world->GoalPropData().end()) continue;
        for (const auto& p : it->second)
            if (p) {
                income += static_cast<float>(Constant::GetPropIncomeValue(p->prop.cost) * count);
                break;
            }
    }
    // The hole grows as PlayerBehavior does: half the next stage's price per step, the rest carried over.
    int stage = 0;
    for (int next = 1; next < holeUpgrade->StageCount(); ++next) {
        float cost = next == 1 ? PlayerBehavior::FirstStageCost(holeUpgrade->GetStage(next)->price)
                               : PlayerBehavior::NextStageCost(holeUpgrade->GetStage(next)->price);
        if (income < cost) break;
        income -= cost;
        stage = next;
    }
    return stage;
}

void GameRefManager::SpawnWeeklyObject(int amount) {
    LevelMetaPort& meta = LevelMetaPort::Get();
    engine::GameObject* templ = meta.WeeklyObjectTemplate();
    if (!templ || amount <= 0) {
        engine::Log::Warning("GameRefManager: no weekly object to place");
        return;
    }
    LevelBehavior* world = LevelController::LevelBehavior.get();
    std::vector<int> stages =
        world ? world->GetRandomSizeValuesFromLevel(amount) : std::vector<int>(static_cast<size_t>(amount), 1);
    const int cap = WeeklyObjectStageCap();
    for (int& stage : stages) stage = std::min(stage, cap);
    meta.SetWeeklyCounterMax(amount);
    GroundGenerator* ground = world ? world->GroundGenerator() : nullptr;
    for (int stage : stages) {
        float radius = HoleRadiusOfStage(stage);
        int cost = static_cast<int>(std::ceil(radius));
        Prop def(templ->name, "Common", templ->name, cost);
        engine::Vector3 cell = ground ? ground->GetRandomAvailableCellPos() : engine::Vector3::zero();
        cell.y = static_cast<float>(cost);
        engine::Vector3 euler{engine::Random::Range(0.0f, 360.0f), engine::Random::Range(0.0f, 360.0f),
                              engine::Random::Range(0.0f, 360.0f)};
        engine::GameObject* go = GPoolManager::Spawn(templ);
        auto* object = go ? go->GetComponent<TriggerableProp>() : nullptr;
        if (!object) {
            engine::Log::Error("GameRefManager: the weekly object " + templ->name + " is not a special prop");
            if (go) GPoolManager::Despawn(go);
            break;
        }
        object->AdjustPropSize(radius, true);
        object->Init(def, PropPlacement{def.uniqueID, cell, euler, engine::Vector3::one()}, true);
        object->SetOnEatenCallback(nullptr);
        _additionProp.emplace_back(object);
    }
    meta.RedrawWeeklyCounter();
}

void GameRefManager::ClearDraggableObjectsAndRelatedEffects() {
    for (auto& p : _additionProp)
        if (p) GPoolManager::Despawn(p->gameObject());
    OnClearGameplayData().Raise();
}

void GameRefManager::OnChangeGameState(GamePlayState state) {
    GamePlayState prev = GamePlayStateManager::CurrentGamePlayState();
    GamePlayStateManager::ChangeGamePlayState(state);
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
    if (!views || views->CurrentViewID() != ViewID::Game) {
        // S wins when both keys are down.
        const bool star = engine::Input::GetKeyDown(engine::KeyCode::S);
        if (star || engine::Input::GetKeyDown(engine::KeyCode::L)) LevelMetaPort::Get().PressHomeChest(star);
    }
    if (GamePlayStateManager::CurrentGamePlayState() != GamePlayState::Play) return;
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
    clockController.Init(1, clockController.MAXTime(), false);
}

void GameRefManager::Update() {
    CheatKeyBoard();
    if (!tickEnabled_ || disableTouch) return;
    if (isComplete) {
        engine::Log::Info("GameRefManager: level complete, remaining time " +
                          std::to_string(clockController.RemainTime()));
        tickEnabled_ = false;
        return;
    }
    if (!isSpawning && GamePlayStateManager::CurrentGamePlayState() == GamePlayState::Play && CurrentLevel != 0)
        clockController._Update(engine::Time::deltaTime);
}

void GameRefManager::OnApplicationPause(bool pause) { CheckApplicationPause(pause); }

}  // namespace game
