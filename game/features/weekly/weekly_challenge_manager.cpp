#include "game/features/weekly/weekly_challenge_manager.h"

#include "game/core/connectivity_manager.h"

namespace WeeklyChallenge {

bool WeeklyChallengeManager::IsWeeklyChallengeActive(bool withInternet) const {
    if (!IsInWeeklyChallenge() || seasonCompleted) return false;
    if (!withInternet) return true;
    game::ConnectivityManager* probe = game::ConnectivityManager::Instance();
    return probe && probe->IsConnected();
}

engine::SpritePtr WeeklyChallengeManager::GetObjectIcon() const {
    if (!configValid || objectIndex < 0 || objectIndex >= static_cast<int>(objectIcons.size())) return nullptr;
    return objectIcons[static_cast<size_t>(objectIndex)];
}

}  // namespace WeeklyChallenge
