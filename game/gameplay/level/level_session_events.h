#pragma once
// The level session's events that the world listens to. The level flow (`GameRefManager`, which derives from this)
// raises them; props, power-ups and effects subscribe here, below the level flow.
#include "engine/core/event.h"

namespace game {

struct LevelSessionEvents {
    // The level's extra objects and effects are being cleared.
    static engine::Event<>& OnClearGameplayData();
    static engine::Event<>& OnStartGameplayAnim();
    static engine::Event<>& OnCardStartAnimComplete();
    static engine::Event<>& OnStartTimer();
    static engine::Event<>& OnEatProp();
    static engine::Event<>& OnPauseGameplay();
    static engine::Event<>& OnResumeGameplay();
};

}  // namespace game
