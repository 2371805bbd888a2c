#include "game/features/weekly/weekly_challenge_manager.h"

#include "engine/net/reachability.h"

namespace WeeklyChallenge {

bool WeeklyChallengeManager::IsWeeklyChallengeActive(bool withInternet) const {
    if (!IsInWeeklyChallenge() || completed) return false;
    return !withInternet || engine::Reachability::IsReachable();
}

}  // namespace WeeklyChallenge
