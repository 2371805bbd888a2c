#pragma once
// `WeeklyChallengeManager`: the weekly challenge's season state as the gameplay reads it: whether a season runs and
// the icon of its collect object. The configuration fetch and the seasons fill `configValid`, `seasonInProgress`,
// `seasonCompleted`, `objectIndex` and `objectIcons`; until then no configuration is chosen and every answer is
// "not running" / none.
#include <vector>

#include "engine/ui/sprite.h"
#include "game/core/mono_singleton.h"

namespace WeeklyChallenge {

class WeeklyChallengeManager : public MonoSingleton<WeeklyChallengeManager> {
public:
    bool configValid = false;       // a valid configuration is chosen
    bool seasonInProgress = false;  // a season of it is running now
    bool seasonCompleted = false;   // the player finished the running season
    int objectIndex = 0;            // the season's collect object
    std::vector<engine::SpritePtr> objectIcons;  // icon per collect object

    // A valid configuration, a season in progress, not completed and, when asked, a network.
    bool IsWeeklyChallengeActive(bool withInternet) const;
    // A valid configuration and a season in progress.
    bool IsInWeeklyChallenge() const { return configValid && seasonInProgress; }
    // The running season's object icon; none without a valid configuration or icon.
    engine::SpritePtr GetObjectIcon() const;

    void Awake() override { SetInstance(this); }
};

}  // namespace WeeklyChallenge
