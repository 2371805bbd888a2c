// The ways a level ends: the win of a normal or a bonus level (coins, stars, the raised level, streaks), the
// losses by time-up and bomb and their continues, the quits, and the clearing of the board on the way home.
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/tools/game_trace.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/resource_change_tracking.h"
#include "game/analytics/tracking_manager.h"
#include "game/audio/audio_system.h"
#include "game/core/config/animate_resource.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/level/game_mode_base.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/props/prop_type_extensions.h"
#include "game/level/card_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/level/level_meta_port.h"
#include "game/level/tutorial_manager.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screen_shield.h"
#include "game/ui/screens/view_manager.h"

namespace game {
namespace {
// The level leaderboard's id in the social layer.
constexpr const char* kLevelLeaderboardId = "pqglw3JSbtzWmCyhaVSO";

// Goes into the analytics events below; with no player in the scene it reads 0 instead of failing.
int HoleSize() { return PlayerBehavior::Player() ? PlayerBehavior::Player()->ShowingEnergyLevel() : 0; }
}  // namespace

// The goal path to a win: the flags are set here, but the mode's clear waits for
// OnLevelEndAllAnimComplete, so the card animations can finish first.
void GameRefManager::OnGoalPropsRemoved() {
    if (CurrentLevel == 0)
        if (TutorialManager* tutorials = TutorialManager::instance()) tutorials->TurnOffAllFirstTutText();
    if (IsCardRemoveAll() && !isComplete) {
        isComplete = true;
        // Left standing until the animations end. OnAllPropInLevelCollected does not set it,
        // because that path clears the level at once.
        processWinCondition = true;
    }
}

void GameRefManager::OnLevelEndAllAnimComplete() {
    if (!processWinCondition) return;
    // Lowered before the mode is called, so a second animation callback returns above and the
    // level is not cleared twice.
    processWinCondition = false;
    if (GameModeBase* mode = LevelController::GameMode) mode->OnClearLevel();
}

void GameRefManager::OnAllPropInLevelCollected() {
    // When the last goal prop is also the last prop of the level, the goal path has already set
    // this flag. Returning here leaves that win to the end of its animations.
    if (isComplete) return;
    isComplete = true;
    if (CurrentLevel == 0)
        if (TutorialManager* tutorials = TutorialManager::instance()) tutorials->TurnOffAllFirstTutText();
    if (GameModeBase* mode = LevelController::GameMode) mode->OnClearLevel();
}

// Takes the display level. Level 15 sends both kinds of event, 12 just the limited one, 60
// neither.
void GameRefManager::TrackLevelMilestones(int n) {
    const std::string name = "COMPLETE_LEVEL_" + std::to_string(n);
    if (n >= 10 && n <= 50 && n % 5 == 0) TrackingManager::TrackEvent(name);
    if (n == 1 || (n >= 10 && n <= 50)) TrackingManager::TrackLimitedEvent(name);
    // These levels lie outside the condition above (5 is below 10, 100 and up are past 50), so a
    // level sends at most one limited event.
    if (n == 5 || n == 100 || n == 150 || n == 200 || n == 250 || n == 300 || n == 350 || n == 400 || n == 500)
        TrackingManager::TrackLimitedEvent(name);
}

// Order matters throughout: the result is gathered while the won level is still current, then
// GameData is raised, then the cached level numbers are refreshed, and the traces come after the
// save.
void GameRefManager::OnClearLevel() {
    isComplete = true;
    // Done before IncreaseLevel, so the requirement is checked while the level just won is still
    // the current one.
    if (PropTypeExtensions::MeetLevelRequired(PropType::Bomb)) PropTypeExtensions::SetDidShowTutorial(PropType::Bomb);
    if (ScreenShield* shield = ScreenShield::instance()) shield->EnableShieldWithOutInitiator();
    DataAvailable = false;
    // A multiplier of 1 grants the coins as collected and leaves the count unchanged, so the trace
    // record below carries the same number.
    CheckoutInGameCoinCollected(1);
    // Stars come from the time left, so they are worked out before the clock is told of the clear;
    // the trace record and the end event then read NumOfStar.
    CalculateStar();
    // Told once the win is in the store (below), so whatever follows the line, a kill included, finds it there.
    nlohmann::json won = {{"level", CurrentLevel + 1},
                          {"stars", NumOfStar},
                          {"coins", CurrentLevelCoinCollected},
                          {"remaining", clockController.RemainTime()}};
    clockController.OnClear();
    if (cardController) cardController->Stop();
    disableTouch = true;
    // Read before the raise, so the milestones and the check for display level 1 below concern the
    // level just won.
    int display = GameData::GetCurrentDisplayLevel();
    TrackLevelMilestones(display);
    GameEventLog::TrackEventLevelEnd(true, GetPlayingTime(), GetRemainingTime(),
                                     cardController ? cardController->GoalAchieved() : 0, "null", HoleSize(), NumOfStar,
                                     WeeklyCollectedInLevel, LastLevelStartPlacement, GetLevelDifficulty());
    // The cached currentDisplayLevel is refreshed further down, so this too compares the level
    // just won with the configured start.
    if (FirebaseRemoteConfigMgr::CRUFOEnable && currentDisplayLevel >= FirebaseRemoteConfigMgr::LevelCRUFO())
        GameData::IncreaseShoppingBasketProgress();
    if (display == 1) GameEventLog::TrackTutorialGamePlay("complete");
    if (CurrentLevelData && CurrentLevelData->levelDifficulty == LevelDifficulty::Super)
        GameData::IncreaseBonusLevelIndices();
    GameData::IncreaseLevel();
    LevelMetaPort::Get().ReportLevelWon();
    // Has to follow IncreaseLevel, as the pushed score is expected to include this win.
    PushLeaderboardIfDue();
    GameData::ResetLoseStreak();
    GameData::ClearOriginalStats();
    GameData::IncreaseWinStreak();
    LevelMetaPort::Get().OnLevelWon();
    // The cached numbers catch up with GameData here. Code above this point sees the won level,
    // code below it the next one.
    CurrentLevel = GameData::GetCurrentLevel();
    currentDisplayLevel = GameData::GetCurrentDisplayLevel();
    // The win reaches the store now, in one transaction: a kill on the win popup must not undo it.
    engine::Prefs::Save();
    engine::GameTrace::Emit("level_won", won);
    engine::GameTrace::Emit("level_raised", {{"level", GameData::GetCurrentDisplayLevel()},
                                             {"win_streak", GameData::GetCurrentWinStreak()}});
}

// Runs on each normal win: the seasonal point is added every time, the full push happens on the
// first call and then once the score has grown by at least five.
void GameRefManager::PushLeaderboardIfDue() {
    LevelMetaPort& meta = LevelMetaPort::Get();
    meta.AddSeasonalLeaderboardPoint();
    // The level leaderboard's score through the social layer's game port: the display level, already raised.
    int score = meta.LeaderboardScore(kLevelLeaderboardId);
    // With the last push at 12, a score of 16 gives 4 and waits, while 17 gives 5 and pushes. Zero
    // stands for no push yet.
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
    // The game is paused before the popup loads; OnTimeUp does these two steps the other way
    // round.
    OnChangeGameState(GamePlayState::Pause);
    // The mode picks its own completion popup; Compliment stands in when no mode is set.
    PopupID popup = LevelController::GameMode ? LevelController::GameMode->GetCompletePopupID() : PopupID::Compliment;
    if (PopupManager* popups = PopupManager::instance()) popups->LoadPopup(popup);
}

// Gives the shares of the maximum time that must be left for three and two stars. CalculateStar
// holds the same numbers as literals, so a change has to be made in both.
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

// Despite the name, the results are fractions of the maximum time, not seconds. Without level data
// the Normal pair, 0.4 and 0.2, is returned.
void GameRefManager::GetTimePerThreeStarReward(float& stars3, float& stars2) {
    StarFractions(CurrentLevelData ? CurrentLevelData->levelDifficulty : LevelDifficulty::Normal, stars3, stars2);
}

// Rates the win by the share of the maximum time still left; one star is the least a win can give.
void GameRefManager::CalculateStar() {
    float maxTime = clockController.MAXTime();
    // Guards the division below: a level without a maximum time gets full stars.
    if (maxTime <= 0) {
        engine::Log::Info("[QA-5069] maxTime");
        NumOfStar = 3;
        return;
    }
    float fraction = clockController.RemainTime() / maxTime;
    LevelDifficulty difficulty = CurrentLevelData ? CurrentLevelData->levelDifficulty : LevelDifficulty::Normal;
    switch (difficulty) {
        case LevelDifficulty::Hard:
            // Three stars need more than half, two need at least a quarter. Of 120 seconds, 61
            // left gives three, 60 gives two, 30 still two and 29 one.
            NumOfStar = fraction > 0.5f ? 3 : fraction >= 0.25f ? 2 : 1;
            break;
        case LevelDifficulty::Super:
            // The float is widened and compared with a double, which decides the edge: 60 of 100
            // seconds is stored as about 0.60000002, which is above 0.6, so it earns three stars.
            // A comparison with 0.6f would give two.
            NumOfStar = static_cast<double>(fraction) > 0.6 ? 3 : static_cast<double>(fraction) >= 0.3 ? 2 : 1;
            break;
        default:  // Normal, and any other difficulty by the Normal rule
            NumOfStar = static_cast<double>(fraction) > 0.4 ? 3 : static_cast<double>(fraction) >= 0.2 ? 2 : 1;
            break;
    }
}

// Called with 1 it grants the whole count, with more than 1 just the extra on top. A multiplied
// call therefore presumes the plain one has already been made, and each plain call grants the full
// count again.
void GameRefManager::CheckoutInGameCoinCollected(float multiplyValue) {
    int grant = CurrentLevelCoinCollected;
    bool multiplied = multiplyValue > 1;
    if (multiplied) {
        float product = static_cast<float>(CurrentLevelCoinCollected) * multiplyValue;
        // 25 coins at 1.5 make 37.5, which rounds to 38 and grants 13 more; 15 coins make 22.5,
        // which rounds to 22 and grants 7.
        int total = static_cast<int>(std::nearbyint(product));  // halves go to the even neighbour
        grant = total - CurrentLevelCoinCollected;
        // The count now holds the multiplied total, so a further multiplied call would build on
        // that total and not on the coins first collected.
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

// A bonus win pays its coins but, unlike OnClearLevel, gives no stars and touches neither the
// level number nor the streaks.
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
    // Kept last, after the trace and the event have read the bonus level's number, timer and
    // coins.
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

// The continue after time-up: it takes back the lost flag and the touch block set by OnTimeUp. The
// game state is not changed here.
void GameRefManager::IncreaseTime(float time, bool isClearBox) {
    disableTouch = false;
    levelLost_ = false;
    // A clear-box continue is not counted as a time-up continue.
    if (!isClearBox) IsTimeUpContinue = true;
    // The clock's own maximum is handed back to it, so the added time is not passed in as a new
    // maximum for the star fractions.
    clockController.Init(time, clockController.MAXTime(), false);
}

// Sets the same lost flag and touch block as OnTimeUp, but pauses before its popup loads.
// OnBombRevive undoes all three settings.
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
    // Play is restored before the level controller hears of the revive.
    OnChangeGameState(GamePlayState::Play);
    LevelController::ReviveSuccess();
}

// The state leaves play first, then the home view is requested, the board is emptied and prepared
// anew, and the level world goes last, if there is one.
void GameRefManager::OnQuitGameplay() {
    OnChangeGameState(GamePlayState::Null);
    if (ViewManager* views = ViewManager::instance()) views->ChangeToHomeView(false, false);
    OnGameToHome();
    if (LevelController::LevelBehavior) LevelController::ClearLevelWorld();
}

// A quit sends two events, the quit itself and a bonus level end marked as not won.
void GameRefManager::OnQuitBonusLevel() {
    GameEventLog::TrackEventBonusLevelQuit(CurrentLevel, GetPlayingTime(), GetRemainingTime(),
                                           CurrentLevelCoinCollected, HoleSize());
    GameEventLog::TrackEventBonusLevelEnd(CurrentLevel, CurrentLevelData ? CurrentLevelData->timer : 0.0f,
                                          GetPlayingTime(), GetRemainingTime(), CurrentLevelCoinCollected, HoleSize(),
                                          false);
    // Zeroed after both events have read it. CheckoutInGameCoinCollected is not called on this
    // path, so the collected coins are forfeited.
    CurrentLevelCoinCollected = 0;
    OnChangeGameState(GamePlayState::Null);
    if (ViewManager* views = ViewManager::instance()) views->ChangeToHomeView(false, false);
    OnGameToHome();
    if (LevelController::LevelBehavior) LevelController::ClearLevelWorld();
}

// Shared by both quits: shows again what was hidden for play, empties the cards and the board, and
// prepares the level. Entries that have since been destroyed are skipped.
void GameRefManager::OnGameToHome() {
    for (auto& go : hiddenInPlay)
        if (go) go->SetActive(true);
    if (cardController) cardController->ClearCardStackAndIcon();
    ClearDraggableObjectsAndRelatedEffects();
    PrepareLevel(false);
}

// Goes further than OnGameToHome on the cards, dropping their data and animations too, but
// prepares no level afterwards.
void GameRefManager::ResetBoardData() {
    if (cardController) {
        cardController->ClearCardStackAndIcon();
        cardController->ClearDataAndStopAnimations();
    }
    ClearDraggableObjectsAndRelatedEffects();
}

void GameRefManager::ClearLevelData() {
    ResetBoardData();
    // Marks the level data as not ready, as both wins do.
    DataAvailable = false;
}

}  // namespace game
