#pragma once
// `WeeklyChallengeActionImplement`: the weekly challenge's table of host hooks. Every hook but `GetCurrentLevel` is a
// notification list (raised in the order operations were added; raising an empty one does nothing);
// `GetCurrentLevel` is one operation, replaced when set (0 until start-up sets it). Start-up fills the table
// (game/startup/weekly_startup.cpp); a few components add themselves while alive.
#include <functional>

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/ui/sprite.h"

namespace WeeklyChallenge {

class WeeklyChallengeActionImplement {
  public:
#define WEEKLY_HOOK(name, ...)                  \
    static engine::Event<__VA_ARGS__>& name() { \
        static engine::Event<__VA_ARGS__> e;    \
        return e;                               \
    }
    WEEKLY_HOOK(NotifyGetReward)
    WEEKLY_HOOK(NotifyGetWeeklyOfferReward)
    WEEKLY_HOOK(RewardWeeklyOffer)
    WEEKLY_HOOK(OnClickOnButtonWeeklyChallenge)
    WEEKLY_HOOK(OnClickOnButtonContinueNotification)
    WEEKLY_HOOK(OnClickOnButtonWeeklyOffer)
    WEEKLY_HOOK(OnClickCloseWeeklyNotification)
    WEEKLY_HOOK(OnClickCloseWeeklyChallenge)
    WEEKLY_HOOK(OnClickCloseWeeklyOffer)
    WEEKLY_HOOK(OnClickCloseWeeklyOfferReward)
    WEEKLY_HOOK(OnTrackEventNewCheckpointProgress, int)
    WEEKLY_HOOK(OnAutoShowPopupWeeklyOffer)
    WEEKLY_HOOK(SetWillLoseObjectPosition, engine::Vector2)
    WEEKLY_HOOK(SetWillLoseObjectIcon, engine::SpritePtr)
    WEEKLY_HOOK(NotifyWillLoseObject, int)
    WEEKLY_HOOK(OnTogglePreventTouch, bool)
    WEEKLY_HOOK(OnDoneSpawnObject)
    WEEKLY_HOOK(OnBoughtWeeklyOffer)
    WEEKLY_HOOK(PlayMusicOnShowPopupWeeklyOffer)
    WEEKLY_HOOK(PlayMusicOnShowPopupWeeklyOfferReward)
    WEEKLY_HOOK(PlayMusicOnShowPopupWeeklyChallenge)
    WEEKLY_HOOK(PlayMusicOnShowPopupWeeklyNotification)
    WEEKLY_HOOK(PlayMusicOnPreRewardMoveToCenterScreen)
    WEEKLY_HOOK(PlayMusicOnPreClaimReward)
    WEEKLY_HOOK(PlayMusicOnClaimReward)
    WEEKLY_HOOK(PlayMusicOnEndEvent)
    WEEKLY_HOOK(PlayMusicOnShowLastReward)
    WEEKLY_HOOK(TapButtonSound)
#undef WEEKLY_HOOK

    // The player's 0-based level index.
    static std::function<int()>& GetCurrentLevel() {
        static std::function<int()> f;
        return f;
    }
    static int CurrentLevel() { return GetCurrentLevel() ? GetCurrentLevel()() : 0; }
};

}  // namespace WeeklyChallenge
