/*
 * Input is sampled once a frame and kept in `moveDirection`, which the physics step then applies
 * to the body.
 */
#include "game/gameplay/hole/move_interactor.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/scene/camera.h"

namespace game {

void MoveInteractor::Start() { rb = gameObject()->GetComponent<engine::Rigidbody>(); }

void MoveInteractor::Update() {
    vertical = engine::Input::GetAxis("Vertical");
    horizontal = engine::Input::GetAxis("Horizontal");
    engine::Vector3 forward{0, 0, 1}, right{1, 0, 0};
    if (auto* cam = engine::Camera::main()) {
        forward = cam->forward();
        right = cam->right();
    }
    engine::Vector3 dir = (forward * vertical + right * horizontal).normalized();
    // With a camera pitched 60 degrees down, "Vertical" alone at 1 leaves a length of 0.5, so the
    // body moves at 2.5 instead of 5.
    dir.y = 0;  // flattened, not normalised again
    moveDirection = dir;
}

void MoveInteractor::FixedUpdate() {
    if (!rb) return;
    rb->AddRelativeTorque(moveDirection);
    rb->SetVelocity(moveDirection * moveSpeed);
}

}  // namespace game
