/*
 * Carries out the loss of a level in separate static steps for the loss popups. Advance moves a
 * step counter, held by the caller, through the warnings until it answers None; the caller can
 * then take the life, record the loss and log it. RecordLoss and ReportLevelFail are joined by one
 * file-level flag, so the loss has to be recorded first for the live events to hear of it. The log
 * calls read times, goals and placement from the current GameRefManager and need it to exist.
 */
#include "game/level/screens/level_loss.h"

#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/tools/game_trace.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/heart_tracking_helper.h"
#include "game/core/services/connectivity_manager.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/level/card_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/level/level_meta_port.h"
#include "game/level/screens/state_time_up.h"
#include "game/level/screens/tournament_level_port.h"

namespace game {
namespace {

const char* Name(LifeLoss why) {
    switch (why) {
        case LifeLoss::TimeUp:
            return "time_up";
        case LifeLoss::Obstacle:
            return "obstacle";
        case LifeLoss::Quit:
            return "quit";
        case LifeLoss::Restart:
            return "restart";
    }
    // Reached only by a value outside the four enumerators, so the trace still gets a valid
    // string.
    return "time_up";
}

// A loss was recorded and the live events have not heard of it yet.
bool failToReport = false;
// A static reset drops a loss that is still unreported, so it cannot be reported afterwards.
engine::StaticReset g_reset([] { failToReport = false; });

int HoleSize() { return PlayerBehavior::Player() ? PlayerBehavior::Player()->ShowingEnergyLevel() : 0; }

// Answers 0 without a card controller, but `flow` itself must not be null.
int GoalsAchieved(GameRefManager* flow) { return flow->cardController ? flow->cardController->GoalAchieved() : 0; }

}  // namespace

// The checks run one after another, so a single press can pass several steps. With step 1, an
// empty basket and a tournament multiplier that applies, step goes to 2, then to 3, and the answer
// is Tournament; the next press matches no check and answers None. Each step is raised before its
// condition is tested, so a warning that was shown or passed does not come up again.
LossWarning LevelLoss::Advance(int& step, bool withSecondWarning) {
    if (!withSecondWarning && step == 0) step = 1;  // the quit popup has no second warning
    if (step <= 0) {
        step = 1;
        return LossWarning::Second;
    }
    if (step == 1) {
        step = 2;
        if (HasBasketProgress()) return LossWarning::Basket;
    }
    if (step == 2) {
        step = 3;
        if (HasTournamentMultiplier()) return LossWarning::Tournament;
    }
    return LossWarning::None;
}

bool LevelLoss::HasBasketProgress() { return GameData::GetShoppingBasketProgress() > 0; }

bool LevelLoss::HasTournamentMultiplier() {
    TournamentLevelPort& tournament = TournamentLevelPort::Get();
    ConnectivityManager* net = ConnectivityManager::Instance();
    // A missing connectivity manager counts as offline, which hides the warning.
    return tournament.IsHasJoinRace() && tournament.GetWinStreakIndex() >= 1 && net && net->isConnected;
}

void LevelLoss::TakeLife(LifeLoss why) {
    using EventTracking::ItemIDSink;
    using EventTracking::ItemIDSource;
    // Read once, before the life goes, so the deduction, the tracking and the trace all work from
    // the same answer.
    bool unlimited = Heart::isUnlimitHeartTime();
    int level = GameData::GetCurrentDisplayLevel();
    if (!unlimited) Heart::IncreaseHeart(-1);
    // The event is tracked with unlimited lives too. For TimeUp and Obstacle the source is filled
    // only in that case and is empty when a life was really taken.
    switch (why) {
        case LifeLoss::TimeUp:
            HeartTrackingHelper::TrackUse(1, ItemIDSink::TimeUp,
                                          unlimited ? std::optional(ItemIDSource::TimeUp) : std::nullopt, level,
                                          unlimited);
            break;
        case LifeLoss::Obstacle:
            HeartTrackingHelper::TrackUse(1, ItemIDSink::Obstacle,
                                          unlimited ? std::optional(ItemIDSource::Obstacle) : std::nullopt, level,
                                          unlimited);
            break;
        case LifeLoss::Quit:
            HeartTrackingHelper::TrackQuit(1, level, unlimited);
            break;
        case LifeLoss::Restart:
            HeartTrackingHelper::TrackRestart(1, level, unlimited);
            break;
    }
    engine::Prefs::Save();
    // Emitted after the deduction, so "lives" is the count left over, while "taken" is 0 when
    // lives are unlimited.
    engine::GameTrace::Emit(
        "life_taken",
        {{"reason", Name(why)}, {"taken", unlimited ? 0 : 1}, {"lives", Heart::GetHeart()}, {"unlimited", unlimited}});
}

void LevelLoss::RecordLoss() {
    failToReport = true;
    GameData::ClearCrownRushProgress();
    GameData::UpdateLoseAndWinStreakWhenLoseGame();
    GameData::FirstTryFail();
}

void LevelLoss::ReportLevelFail() {
    if (!failToReport) return;
    // Cleared before the port is called, so a nested call returns at once. Two recorded losses
    // with no report between them give a single report.
    failToReport = false;
    LevelMetaPort::Get().OnLevelFail();
}

void LevelLoss::LogLevelEnd(const std::string& reason, int weeklyCollected) {
    GameRefManager* flow = GameRefManager::I();
    GameEventLog::TrackEventLevelEnd(false, flow->GetPlayingTime(), flow->GetRemainingTime(), GoalsAchieved(flow),
                                     reason, HoleSize(), 0, weeklyCollected, flow->LastLevelStartPlacement,
                                     flow->GetLevelDifficulty());
}

void LevelLoss::LogLevelFail(const std::string& reason) {
    GameRefManager* flow = GameRefManager::I();
    GameEventLog::TrackEventLevelFail(flow->GetPlayingTime(), flow->GetRemainingTime(), GoalsAchieved(flow), reason,
                                      HoleSize(), flow->LastLevelStartPlacement, flow->GetLevelDifficulty());
}

void LevelLoss::LogContinue(const std::string& reason, const std::string& continueType) {
    GameRefManager* flow = GameRefManager::I();
    GameEventLog::TrackEventLevelContinue(flow->GetPlayingTime(), flow->GetRemainingTime(), GoalsAchieved(flow), reason,
                                          HoleSize(), continueType, flow->LastLevelStartPlacement,
                                          flow->GetLevelDifficulty());
}

void LevelLoss::ShowWinStreakWarning(engine::GameObject* item) {
    if (!item) return;
    const std::optional<LevelMetaPort::WinStreakState> streak = LevelMetaPort::Get().WinStreak();
    // Without a streak state the item is hidden; the && also keeps the empty optional from being
    // dereferenced.
    item->SetActive(streak && StateTimeUp::ShowsWinStreakItem(GameData::GetCurrentLevel(),
                                                              streak->reachedFinalCheckPoint, streak->hasProgress));
}

}  // namespace game
