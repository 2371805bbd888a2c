/*
 * Copies the target's x and z each update; without a target the object stays put.
 */
#include "game/gameplay/hole/follow_player.h"

namespace game {

void FollowPlayer::Update() {
    if (!target) return;
    const engine::Vector3 t = target->position();
    auto* own = transform();
    own->SetPosition({t.x + offsetx, own->position().y, t.z + offsetz});
}

}  // namespace game
