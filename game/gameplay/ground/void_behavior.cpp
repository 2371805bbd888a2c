/*
 * Keeps the object on the player's hole: position is copied every update, while scale changes only
 * on radius events or through Init.
 */
#include "game/gameplay/ground/void_behavior.h"

#include "engine/core/static_reset.h"
#include "engine/core/transform.h"
#include "game/gameplay/hole/player_behavior.h"

namespace game {

namespace {
engine::Ref<VoidBehavior> g_instance;
engine::StaticReset g_reset([] { g_instance = {}; });
}  // namespace

VoidBehavior* VoidBehavior::instance() { return g_instance.get(); }

void VoidBehavior::Awake() {
    g_instance = this;
    // The handler captures this, so OnDestroy must unsubscribe before the object goes away.
    token_ = PlayerBehavior::OnRadiusChanged.Subscribe([this](float r) { OnRadiusChanged(r); });
    subscribed_ = true;
}

void VoidBehavior::OnDestroy() {
    if (subscribed_) PlayerBehavior::OnRadiusChanged.Unsubscribe(token_);
    subscribed_ = false;
    // Clears the instance only if a later one has not already replaced it.
    if (g_instance.get() == this) g_instance = {};
}

void VoidBehavior::Update() {
    if (PlayerBehavior::Player()) transform()->SetPosition(PlayerBehavior::Position());
}

void VoidBehavior::Init() { OnRadiusChanged(PlayerBehavior::EffectiveRadius()); }

void VoidBehavior::OnRadiusChanged(float radius) {
    // Radius 2 gives scale 1.96.
    const float s = 0.98f * radius;
    transform()->SetLocalScale({s, s, s});
}

}  // namespace game
