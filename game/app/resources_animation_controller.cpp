#include "game/app/resources_animation_controller.h"

#include "engine/core/static_reset.h"

engine::Event<>& ResourcesAnimationController::OnHeartHitAnimTarget() {
    static engine::Event<> e;
    return e;
}

engine::Event<>& ResourcesAnimationController::OnHeartAppear() {
    static engine::Event<> e;
    return e;
}

engine::Event<>& ResourcesAnimationController::OnBoosterAppear() {
    static engine::Event<> e;
    return e;
}

engine::Event<>& ResourcesAnimationController::OnBoosterHitAnimTarget() {
    static engine::Event<> e;
    return e;
}

namespace {
engine::StaticReset reset{[] {
    ResourcesAnimationController::OnHeartHitAnimTarget().Clear();
    ResourcesAnimationController::OnHeartAppear().Clear();
    ResourcesAnimationController::OnBoosterAppear().Clear();
    ResourcesAnimationController::OnBoosterHitAnimTarget().Clear();
}};
}  // namespace
