/*
 * Holds the reward fly-in events and the current coin counter as process-wide state, reached
 * through static accessors. Each event is a function-local static built on first use, so
 * subscribing does not depend on initialisation order.
 */
#include "game/app/resources_animation_controller.h"

#include "engine/core/static_reset.h"
#include "game/home/coin_display_controller.h"

namespace {
// Reads as null once the counter is destroyed.
engine::Ref<game::CoinDisplayController> g_coinTarget;
}  // namespace

void ResourcesAnimationController::SetCoinDisplayController(game::CoinDisplayController* c) { g_coinTarget = c; }

game::CoinDisplayController* ResourcesAnimationController::CoinDisplayController() { return g_coinTarget.get(); }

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
// Subscribers are dropped but the event objects stay, so references obtained earlier remain valid.
engine::StaticReset reset{[] {
    ResourcesAnimationController::OnHeartHitAnimTarget().Clear();
    ResourcesAnimationController::OnHeartAppear().Clear();
    ResourcesAnimationController::OnBoosterAppear().Clear();
    ResourcesAnimationController::OnBoosterHitAnimTarget().Clear();
    g_coinTarget = nullptr;
}};
}  // namespace
