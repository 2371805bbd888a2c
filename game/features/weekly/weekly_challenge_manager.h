#pragma once
// The weekly challenge's manager; what other screens read of it while the challenge itself is not placed.
#include "engine/core/component.h"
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

    // The home screen is on screen (true) or was left for a level (false).
    void EnterHomeScreen(bool shown) { homeShown = shown; }
    // A won level: its collected objects go to the challenge's progress with the multiplier. The progress is kept by
    // the challenge itself, which is not placed yet: nothing is added until then.
    void OnCompleteLevel(int /*multiplyAddition*/, int /*tagDifficulty*/) {}

    bool homeShown = false;
    int objectIndex = 0;
    bool hasValidConfig = false;
    bool seasonInProgress = false;
    bool completed = false;
    engine::SpritePtr objectIcon;
};

}  // namespace WeeklyChallenge
