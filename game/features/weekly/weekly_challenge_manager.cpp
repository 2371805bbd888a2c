#include "game/features/weekly/weekly_challenge_manager.h"

#include "engine/net/reachability.h"
#include "game/core/services/real_time_manager.h"

namespace WeeklyChallenge {

bool WeeklyChallengeManager::IsWeeklyChallengeActive(bool withInternet) const {
    if (!IsInWeeklyChallenge() || completed) return false;
    return !withInternet || engine::Reachability::IsReachable();
}

}  // namespace WeeklyChallenge

namespace WeeklyChallenge {

std::optional<engine::TimeSpan> WeeklyChallengeManager::GetTimeLeft() const {
    if (!IsInWeeklyChallenge() || !seasonEndDate) return std::nullopt;
    const engine::TimeSpan left = *seasonEndDate - RealTimeManager::GetRealCurrentTime();
    return left.Ticks() > 0 ? left : engine::TimeSpan::Zero();
}

}  // namespace WeeklyChallenge
