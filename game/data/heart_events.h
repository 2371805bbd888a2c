#pragma once
// The moments the lives on screen change, which the lives (`Heart`) listen to: the screens that cause them raise them
// through their own names (`ResourcesAnimationController::OnHeartHitAnimTarget`,
// `PopupShopConfirm::OnCompleteClickInGameView`).
#include "engine/core/event.h"

namespace game {

struct HeartEvents {
    // A life's fly-in reached its counter.
    static engine::Event<>& OnHeartHitAnimTarget();
    // A purchase was confirmed in the game view.
    static engine::Event<>& OnCompleteClickInGameView();
};

}  // namespace game
