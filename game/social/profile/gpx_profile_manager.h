#pragma once
// `GPX_ProfileManager`: the six profile statistics counted on the device ("LD" login days, "LWS" longest win
// streak, "TSW" three-star wins, "FTW" first-try wins, "HM" help given, "HR" help received), kept in "ProfileStats"
// with the id of the user they belong to, merged with the profile's copy at sign-in (the larger number wins, another
// user's local map never mixes in) and pushed with the shown level now and then.
//
// Contract:
// - The level screens raise `FirstTryWinTrigger`, `OnThreeStarsWinTrigger`, `OnWinLevelTrigger`; `Start` subscribes
//   the counters (and the sign-in's login day) for the run.
// - A login day counts once per calendar day of the meta features' clock; "LatestTimeLoggedIn" is 64-bit seconds
//   as text (an old 32-bit number still reads).
// - `CheckIfPushToRemoteNeeded` (each home entry): 15 counted changes, or 6 levels since the last push, push the
//   statistics and the level. `OnOpenOwnProfile` pushes whenever anything changed.
// - `OpenPopupUserProfileUIOnExit`: set when the home's profile tutorial starts before the profile is set up; the
//   first successful profile write from level 18 on then opens the own card on the home screen, once.
// - Main thread only; the events are reset with the statics of a run.
#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/io/value.h"

class GPX_ProfileManager {
  public:
    static constexpr int UpdateCountUntilPush = 15;
    static constexpr int UpdateLevelCountUntilPush = 5;

    static engine::Event<>& FirstTryWinTrigger();
    static engine::Event<>& OnThreeStarsWinTrigger();
    static engine::Event<>& OnWinLevelTrigger();

    static void Start();
    static void Stop();
    // The working map (loaded for the current user first).
    static engine::Value::Map Stats();
    static int StatsUpdateCount();
    static void IncreaseLoginDays(bool success);
    static void IncreaseHelpMadeStat(bool isSuccess);
    static void IncreaseHelpReceivedStat(int helpCount);
    static void CheckIfPushToRemoteNeeded();
    static void OnOpenOwnProfile();
    static void OnDeleteAccount();
    static inline bool OpenPopupUserProfileUIOnExit = false;
    // A profile write answered: the own card follows the first set-up the tutorial led to.
    static void OnCheckFirstTimeChangeName(bool success);
    // The stored login-day time (0 when none), reading the old 32-bit form too.
    static int64_t LatestTimeLoggedIn();
};
