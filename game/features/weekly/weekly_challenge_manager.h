#pragma once
// The weekly challenge's manager; what other screens and the level flow use of it while the challenge itself is not
// placed. Until a season's configuration is given (`hasValidConfig`, `weeklyObject`) it answers "no weekly object".
#include <optional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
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

    // --- the weekly objects of a level ---
    // A level at display level 12 or more may hold weekly objects: valid configuration, season running, not all
    // check points complete, online.
    static constexpr int kMinDisplayLevel = 12;
    bool CanSpawnWeeklyObject() const;
    // The season's weekly object template (a special prop), none without a valid configuration.
    engine::GameObject* GetCurrentWeeklyObject() const { return hasValidConfig ? weeklyObject.get() : nullptr; }
    // Objects to place in the coming level: 3 at level index 11; the same count again for a retry of the same
    // level; else a new random 1 to 5.
    int GetObjectCountToSpawn();
    // Adds to the objects collected in the level in play.
    void IncreaseCollected(int amount) { collectedInLevel += amount; }
    // A level starts: its collected count back to 0 and the in-level counter set up with the season's icon.
    void OnStartLevel();

    // --- what the level screens tell it ---
    // The home screen is on screen (true) or was left for a level (false).
    void EnterHomeScreen(bool shown) { homeShown = shown; }
    // A won level: its collected objects go to the challenge's progress with the multiplier and the level's count
    // starts over. The progress is kept by the challenge itself, which is not placed yet: nothing is added until then.
    void OnCompleteLevel(int /*multiplyAddition*/, int /*tagDifficulty*/) { collectedInLevel = 0; }

    bool homeShown = false;
    int objectIndex = 0;
    bool hasValidConfig = false;
    bool seasonInProgress = false;
    bool completed = false;
    engine::SpritePtr objectIcon;
    // End of the running season; none while no season is known.
    std::optional<engine::DateTime> seasonEndDate;
    engine::Ref<engine::GameObject> weeklyObject;  // the season's object template
    int collectedInLevel = 0;                      // weekly objects collected in the level in play
    int tempObjectCount = 0;                       // objects placed in the last level started, for its retry
    int tempObjectLevel = -1;                      // that level's index
};

}  // namespace WeeklyChallenge
