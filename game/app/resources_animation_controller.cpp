#include "game/app/resources_animation_controller.h"

#include "engine/core/static_reset.h"

engine::Event<>& ResourcesAnimationController::OnHeartHitAnimTarget() {
    static engine::Event<> e;
    return e;
}

namespace {
engine::StaticReset reset{[] { ResourcesAnimationController::OnHeartHitAnimTarget().Clear(); }};
}  // namespace
