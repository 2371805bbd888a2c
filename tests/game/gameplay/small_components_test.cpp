/*
 * Tests three small movement components, each on objects built by hand. FollowPlayer and
 * MoveInteractor do their work during Step, while RigidBodyPauser is a plain object whose effect
 * on the body is immediate.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/hole/follow_player.h"
#include "game/gameplay/hole/move_interactor.h"
#include "game/gameplay/props/rigid_body_pauser.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

using SmallComponentsTest = engine::TestEngine;

TEST_F(SmallComponentsTest, FollowPlayerKeepsItsHeightAndTheTargetsGroundPointPlusOffsets) {
    GameObject* target = GameObject::Create("Hole");
    GameObject* go = GameObject::Create("Follower");
    go->transform()->SetPosition({0, 7, 0});
    auto* follow = go->AddComponent<FollowPlayer>();
    follow->target = target->transform();
    follow->offsetx = 1;
    follow->offsetz = -2;
    target->transform()->SetPosition({3, -4, 5});
    Step();
    // x is 3 + 1 = 4 and z is 5 - 2 = 3, while y keeps the follower's own 7 and ignores the
    // target's -4.
    EXPECT_EQ(go->transform()->position(), (Vector3{4, 7, 3}));
}

TEST_F(SmallComponentsTest, RigidBodyPauserFreezesAndRestoresMotion) {
    GameObject* go = GameObject::Create("Prop");
    go->AddComponent<engine::BoxCollider>();
    auto* body = go->AddComponent<engine::Rigidbody>();
    // Gravity would change the y velocity that is compared after resuming.
    body->SetUseGravity(false);
    body->SetVelocity({1, 2, 3});
    RigidBodyPauser pauser(body);
    pauser.PauseRig();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(pauser.savedVelocity(), (Vector3{1, 2, 3}));
    pauser.ResumeRig();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_NEAR(body->velocity().y, 2, 1e-4f);
    body->SetIsKinematic(true);
    // Reset frees the body even when it was made kinematic by other code and not by PauseRig.
    pauser.Reset();
    EXPECT_FALSE(body->isKinematic());
    RigidBodyPauser empty(nullptr);
    empty.PauseRig();  // no body: nothing to do
    empty.ResumeRig();
}

TEST_F(SmallComponentsTest, MoveInteractorDrivesTheBodyFromTheKeyboardAxes) {
    GameObject* go = GameObject::Create("Mover");
    go->AddComponent<engine::SphereCollider>();
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    auto* mover = go->AddComponent<MoveInteractor>();
    mover->moveSpeed = 4;
    // The mover finds its Rigidbody during this step, so rb is checked only afterwards.
    Step();
    EXPECT_EQ(mover->rb.get(), body);
    engine::Input::KeyDown(engine::KeyCode::RightArrow);
    // The axis builds up over several frames while the key is held, hence 20 steps before it is
    // expected above 0.9.
    Step(20);
    EXPECT_GT(mover->horizontal, 0.9f);
    EXPECT_NEAR(mover->moveDirection.x, 1, 1e-4f);  // no camera: world axes
    // Speed is direction times moveSpeed: 1 x 4 = 4.
    EXPECT_NEAR(body->velocity().x, 4, 1e-2f);
    // Input is static state, so the key is released by hand.
    engine::Input::KeyUp(engine::KeyCode::RightArrow);
}

}  // namespace
}  // namespace game
