#include "game/features/weekly/weekly_challenge_manager.h"

#include "engine/core/random.h"
#include "engine/net/reachability.h"
#include "game/core/services/real_time_manager.h"
#include "game/data/game_data.h"
#include "game/features/weekly/weekly_collect_ui.h"

namespace WeeklyChallenge {

bool WeeklyChallengeManager::IsWeeklyChallengeActive(bool withInternet) const {
    if (!IsInWeeklyChallenge() || completed) return false;
    return !withInternet || engine::Reachability::IsReachable();
}

bool WeeklyChallengeManager::CanSpawnWeeklyObject() const {
    return IsWeeklyChallengeActive(true) && game::GameData::GetCurrentDisplayLevel() >= kMinDisplayLevel;
}

int WeeklyChallengeManager::GetObjectCountToSpawn() {
    constexpr int kFixedLevelIndex = 11, kFixedCount = 3, kMinCount = 1, kMaxCount = 5;
    int level = game::GameData::GetCurrentLevel();
    if (level == kFixedLevelIndex) return kFixedCount;
    if (level != tempObjectLevel || tempObjectCount <= 0) {
        tempObjectLevel = level;
        tempObjectCount = engine::Random::Range(kMinCount, kMaxCount + 1);
    }
    return tempObjectCount;
}

void WeeklyChallengeManager::OnStartLevel() {
    collectedInLevel = 0;
    if (WeeklyCollectUI* ui = WeeklyCollectUI::I()) {
        ui->ResetCollect();
        ui->InitUI(GetObjectIcon());
        ui->UpdateUI();
    }
}

std::optional<engine::TimeSpan> WeeklyChallengeManager::GetTimeLeft() const {
    if (!IsInWeeklyChallenge() || !seasonEndDate) return std::nullopt;
    const engine::TimeSpan left = *seasonEndDate - RealTimeManager::GetRealCurrentTime();
    return left.Ticks() > 0 ? left : engine::TimeSpan::Zero();
}

}  // namespace WeeklyChallenge
