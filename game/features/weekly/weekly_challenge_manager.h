#pragma once
// The weekly challenge's manager; what other screens read of it while the challenge itself is not placed.
#include <optional>

#include "engine/core/component.h"
#include "engine/time/date_time.h"
#include "engine/ui/sprite.h"
#include "game/core/singletons/mono_singleton.h"

namespace WeeklyChallenge {

class WeeklyChallengeManager : public WeeklyChallenge::MonoSingleton<WeeklyChallengeManager> {
  public:
    // A valid configuration, a season in progress, not completed and (when asked) a network.
    bool IsWeeklyChallengeActive(bool withInternet) const;
    // A valid configuration and a season in progress.
    bool IsInWeeklyChallenge() const { return hasValidConfig && seasonInProgress; }
    // The icon of the running season's weekly object (none without a valid configuration).
    engine::SpritePtr GetObjectIcon() const { return hasValidConfig ? objectIcon : nullptr; }
    // Time left until the season's end (network time) while the season runs; none otherwise.
    std::optional<engine::TimeSpan> GetTimeLeft() const;

    int objectIndex = 0;
    bool hasValidConfig = false;
    bool seasonInProgress = false;
    bool completed = false;
    engine::SpritePtr objectIcon;
    // End of the running season; none while no season is known.
    std::optional<engine::DateTime> seasonEndDate;
};

}  // namespace WeeklyChallenge
