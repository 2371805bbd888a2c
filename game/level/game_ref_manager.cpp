#include "game/level/game_ref_manager.h"

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "game/core/audio_system.h"
#include "game/core/game_config.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_mode_base.h"
#include "game/gameplay/level_controller.h"
#include "game/gameplay/prop_behavior.h"
#include "game/level/card_controller.h"
#include "game/level/game_play_state_manager.h"

namespace game {
namespace {
struct Events {
    engine::Event<> clearGameplayData, startGameplayAnim, cardStartAnimComplete, startTimer, pauseGameplay,
        resumeGameplay;
};
Events g_events;
engine::StaticReset g_reset([] {
    g_events = Events{};
    GameRefManager::disablePause = false;
});
}  // namespace

engine::Event<>& GameRefManager::OnClearGameplayData() { return g_events.clearGameplayData; }
engine::Event<>& GameRefManager::OnStartGameplayAnim() { return g_events.startGameplayAnim; }
engine::Event<>& GameRefManager::OnCardStartAnimComplete() { return g_events.cardStartAnimComplete; }
engine::Event<>& GameRefManager::OnStartTimer() { return g_events.startTimer; }
engine::Event<>& GameRefManager::OnPauseGameplay() { return g_events.pauseGameplay; }
engine::Event<>& GameRefManager::OnResumeGameplay() { return g_events.resumeGameplay; }

GameRefManager::GameRefManager() = default;

void GameRefManager::Awake() {
    engine::Tweens::SetCapacity(5000, 5000);
    AudioSystem::Init();
    engine::Input::multiTouchEnabled = false;
    engine::Application::targetFrameRate = 61;
    GamePlayStateManager::ChangeGamePlayStateWithoutNotify(GamePlayState::Null);
    clockController.OnTimeOut.Subscribe([this] {
        if (cardController && cardController->IsRemovedAllCards()) return;
        if (GameModeBase* mode = LevelController::GameMode) mode->OnLevelTimeOut();
    });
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

void GameRefManager::PrepareLevel(bool isIgnoreTransitionLoad) {
    (void)isIgnoreTransitionLoad;
    engine::Log::Info("---PrepareLevel");
    disableTouch = true;
    disablePause = false;
    IsPreventBooster = false;
    clockController.CloseStartGate();
    CurrentLevel = GameData::GetCurrentLevel();
    currentDisplayLevel = GameData::GetCurrentDisplayLevel();
    if (LevelDatabase* db = GetLevelDatabase()) CurrentLevelData = db->GetLevel(CurrentLevel);
    DataAvailable = true;
}

void GameRefManager::OnPlayClicked(LevelStartPlacement placement) {
    tickEnabled_ = true;
    StartLevel(placement);
}

void GameRefManager::StartLevel(LevelStartPlacement placement) {
    (void)placement;
    CurrentLevelCoinCollected = 0;
    WeeklyCollectedInLevel = 0;
    isComplete = false;
    processWinCondition = false;
    if (GameController* gc = GameController::instance())
        gc->LoadLevel(CurrentLevel);
    else
        engine::Log::Error("GameRefManager: no game controller to load level " + std::to_string(CurrentLevel));
}

void GameRefManager::IncreaseCoinCollected(int amount) {
    if (amount > 0) CurrentLevelCoinCollected += amount;
}

void GameRefManager::IncreaseWeeklyProgress() { ++WeeklyCollectedInLevel; }

void GameRefManager::InitGameplayTimer(float time) {
    if (CurrentLevel == 0) return;
    clockController.Init(time, time, true);
    clockController.InitTotalTime(time);
}

bool GameRefManager::MeetTimeShowSplashAd() const {
    return !isShowingRewardedVideo && engine::Time::realtimeSinceStartup - lastTimeLoseFocus > 5.0f;
}

void GameRefManager::OnAllPropInLevelCollected() {
    if (isComplete) return;
    isComplete = true;
    if (GameModeBase* mode = LevelController::GameMode) mode->OnClearLevel();
}

void GameRefManager::OnBombTriggering() {
    engine::GameTrace::Emit("level_lost", {{"level", CurrentLevel + 1}, {"reason", "bomb"}});
    disableTouch = true;
    OnChangeGameState(GamePlayState::Pause);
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

void GameRefManager::OnClearBonusLevel() {
    engine::GameTrace::Emit("level_won", {{"level", CurrentLevel + 1}, {"bonus", true}});
    isComplete = true;
    DataAvailable = false;
    clockController.OnClear();
    if (cardController) cardController->Stop();
    disableTouch = true;
    CurrentLevel = GameData::GetCurrentLevel();
    currentDisplayLevel = GameData::GetCurrentDisplayLevel();
}

void GameRefManager::OnClearLevel() {
    isComplete = true;
    DataAvailable = false;
    clockController.OnClear();
    if (cardController) cardController->Stop();
    disableTouch = true;
    CalculateStar();
    engine::GameTrace::Emit("level_won", {{"level", CurrentLevel + 1}, {"stars", NumOfStar}});
    if (CurrentLevelData && CurrentLevelData->levelDifficulty == LevelDifficulty::Super)
        GameData::IncreaseBonusLevelIndices();
    GameData::IncreaseLevel();
    CurrentLevel = GameData::GetCurrentLevel();
    currentDisplayLevel = GameData::GetCurrentDisplayLevel();
}

void GameRefManager::CalculateStar() {
    float maxTime = clockController.maxTime();
    if (maxTime <= 0) {
        engine::Log::Info("[QA-5069] maxTime");
        NumOfStar = 3;
        return;
    }
    float fraction = clockController.remainingTime() / maxTime;
    LevelDifficulty difficulty = CurrentLevelData ? CurrentLevelData->levelDifficulty : LevelDifficulty::Normal;
    switch (difficulty) {
        case LevelDifficulty::Normal:
            NumOfStar = static_cast<double>(fraction) > 0.4 ? 3 : static_cast<double>(fraction) >= 0.2 ? 2 : 1;
            break;
        case LevelDifficulty::Hard: NumOfStar = fraction > 0.5f ? 3 : fraction >= 0.25f ? 2 : 1; break;
        case LevelDifficulty::Super:
            NumOfStar = static_cast<double>(fraction) > 0.6 ? 3 : static_cast<double>(fraction) >= 0.3 ? 2 : 1;
            break;
        case LevelDifficulty::Bonus: break;  // keeps the previous count
    }
}

void GameRefManager::OnGoalPropsRemoved() {
    if (cardController && cardController->IsRemovedAllCards() && !isComplete) {
        isComplete = true;
        processWinCondition = true;
    }
}

void GameRefManager::OnLevelEndAllAnimComplete() {
    if (!processWinCondition) return;
    processWinCondition = false;
    if (GameModeBase* mode = LevelController::GameMode) mode->OnClearLevel();
}

void GameRefManager::OnQuitBonusLevel() {
    CurrentLevelCoinCollected = 0;
    OnChangeGameState(GamePlayState::Null);
    ClearDraggableObjectsAndRelatedEffects();
}

void GameRefManager::OnQuitGameplay() {
    OnChangeGameState(GamePlayState::Null);
    ClearDraggableObjectsAndRelatedEffects();
    if (LevelController::LevelBehavior) LevelController::ClearLevelWorld();
}

void GameRefManager::OnResume(bool callFromPause) {
    if (callFromPause || GamePlayStateManager::CurrentGamePlayState() == GamePlayState::Pause) {
        disableTouch = false;
        OnChangeGameState(GamePlayState::Play);
    }
}

void GameRefManager::OnTimeUp() {
    engine::GameTrace::Emit("level_lost", {{"level", CurrentLevel + 1}, {"reason", "time_up"}});
    OnChangeGameState(GamePlayState::Pause);
    disableTouch = true;
    AudioSystem::PlaySFX("22186 marimba failed ring double-full", 0.7f);
}

void GameRefManager::SpawnAdditionObject() { StartRoutine(C_SpawnAdditionObject()); }

engine::Routine GameRefManager::C_SpawnAdditionObject() {
    co_await engine::Wait::Until([] {
        LevelController* lc = LevelController::instance.get();
        return lc && lc->IsLoadingComplete() && lc->IsLoadingPropComplete();
    });
    isSpawning = true;
    _additionProp.clear();
    co_await engine::Wait::NextFrame();
    AudioSystem::PlaySFX("Objects_Dropping", 0.9f);
    isSpawning = false;
}

void GameRefManager::StartTimer() {
    if (CurrentLevel != 0) {
        disableTouch = false;
        disablePause = false;
        IsPreventBooster = false;
        clockController.OpenStartGate();
        OnStartTimer().Raise();
    }
    OnStartGameplayAnim().Raise();
}

void GameRefManager::StopCoroutineWaitForResumeGame() {
    if (waitForResume_) StopRoutine(waitForResume_);
    waitForResume_ = {};
}

void GameRefManager::TriggerCardStartAnimComplete() { OnCardStartAnimComplete().Raise(); }

void GameRefManager::ClearDraggableObjectsAndRelatedEffects() {
    for (auto& p : _additionProp)
        if (p) engine::Destroy(p->gameObject());
    OnClearGameplayData().Raise();
}

void GameRefManager::Update() {
    if (disableTouch || !tickEnabled_) return;
    if (isComplete) {
        engine::Log::Info("GameRefManager: level complete, remaining time " +
                          std::to_string(clockController.remainingTime()));
        tickEnabled_ = false;
        return;
    }
    if (!isSpawning && GamePlayStateManager::CurrentGamePlayState() == GamePlayState::Play && CurrentLevel != 0)
        clockController._Update(engine::Time::deltaTime);
}

void GameRefManager::OnApplicationPause(bool pause) {
    if (pause) {
        lastTimeLoseFocus = engine::Time::realtimeSinceStartup;
        if (GamePlayStateManager::CurrentGamePlayState() == GamePlayState::Play) {
            disableTouch = true;
            OnChangeGameState(GamePlayState::Pause);
        }
    } else {
        OnResume(false);
    }
}

}  // namespace game
