#pragma once
// `GPX_ProfileManager`: the game's side of the player's profile statistics. What the level screens use of it today:
// the win events they raise. The statistics themselves (counted on the device, merged with the back end's copy) come
// with the profile screens; the home screen's profile set-up flag goes through `SocialHomePort`.
//
// Contract:
// - `FirstTryWinTrigger`: raised by the win popup when the level was won at the first try ("FirstTry" is 1).
// - `OnThreeStarsWinTrigger`: raised by the win popup when the level earned 3 stars.
// - `OnWinLevelTrigger`: raised by the level flow on every won level, after the win streak has risen.
// - Main thread only; the events are reset with the statics of a run.
#include "engine/core/event.h"

class GPX_ProfileManager {
  public:
    static engine::Event<>& FirstTryWinTrigger();
    static engine::Event<>& OnThreeStarsWinTrigger();
    static engine::Event<>& OnWinLevelTrigger();
};
