/*
 * Moves a pair of doors apart and back in simulated time and checks their x after each step. The
 * right door mirrors the left with the opposite sign, so some checks follow the left one alone.
 * OpenHole, CloseHole and a Play after a pause take a step before they return, and further steps
 * follow at the set interval. The flag inAction stays true until the run has ended, also while it
 * is paused.
 */
#include "game/gameplay/props/object_tunnel.h"

#include <gtest/gtest.h>

#include "test_engine.h"

namespace game {
namespace {

using engine::GameObject;

class ObjectTunnelTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        left = GameObject::Create("Left");
        left->transform()->SetPosition({1, 0, 2});
        right = GameObject::Create("Right");
        right->transform()->SetPosition({-1, 0, 2});
        GameObject* go = GameObject::Create("Tunnel");
        // Inactive while the component is added and filled in, so that it wakes only after its
        // doors are set; otherwise it would have no left door to take the origin from.
        go->SetActive(false);
        tunnel = go->AddComponent<ObjectTunnel>();
        tunnel->leftDoor = left;
        tunnel->rightDoor = right;
        tunnel->openX = -2;
        tunnel->openAmount = 1.2f;
        tunnel->closeAmount = 1;
        // Despite the name this is the wait in seconds between steps, so a larger value makes the
        // doors slower.
        tunnel->openDoorSpeed = 0.1f;
        tunnel->closeDoorSpeed = 0.1f;
        go->SetActive(true);  // wakes: origin = left door
    }
    float LeftX() const { return left->transform()->position().x; }
    float RightX() const { return right->transform()->position().x; }
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    ObjectTunnel* tunnel = nullptr;
};

TEST_F(ObjectTunnelTest, OpensInEqualStepsUntilPastOpenXAndCallsBackOnce) {
    EXPECT_FLOAT_EQ(tunnel->origin.x, 1);
    int done = 0;
    tunnel->OpenHole([&] { ++done; });
    // The step is clamp(1 - -2, 0, 1.2) = 1.2: 1 -> -0.2 -> -1.4 -> -2.6 (past openX ends it).
    EXPECT_NEAR(LeftX(), -0.2f, 1e-5f);
    EXPECT_NEAR(RightX(), 0.2f, 1e-5f);
    EXPECT_TRUE(tunnel->inAction);
    AdvanceSeconds(0.1f);
    EXPECT_NEAR(LeftX(), -1.4f, 1e-5f);
    AdvanceSeconds(0.1f);
    EXPECT_NEAR(LeftX(), -2.6f, 1e-5f);
    EXPECT_NEAR(RightX(), 2.6f, 1e-5f);
    // The doors have passed openX, but the callback comes one wait later. The last step is not cut
    // to fit: it ends at -2.6, not at -2.
    EXPECT_EQ(done, 0);
    AdvanceSeconds(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tunnel->inAction);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "done open doors"));
    AdvanceSeconds(0.5f);
    EXPECT_EQ(done, 1);
}

TEST_F(ObjectTunnelTest, ClosesBackToOriginWithTheLastStepLandingOnIt) {
    // Steps are limited to closeAmount, 1, and to the distance left: from -1.5 to the origin at 1
    // is 2.5, taken as 1, 1 and 0.5.
    left->transform()->SetPosition({-1.5f, 0, 2});
    right->transform()->SetPosition({1.5f, 0, 2});
    tunnel->CloseHole();
    EXPECT_NEAR(LeftX(), -0.5f, 1e-5f);
    AdvanceSeconds(0.1f);
    EXPECT_NEAR(LeftX(), 0.5f, 1e-5f);
    AdvanceSeconds(0.1f);
    EXPECT_NEAR(LeftX(), 1.0f, 1e-5f);
    EXPECT_NEAR(RightX(), -1.0f, 1e-5f);
    AdvanceSeconds(0.2f);
    EXPECT_FALSE(tunnel->inAction);
}

TEST_F(ObjectTunnelTest, ClosingFinishesWhenTheDoorSitsBeyondItsOrigin) {
    // The left door starts past its origin, where the distance left is 1 - 2.5 = -1.5. Closing
    // must still end, with both doors on their closed positions.
    left->transform()->SetPosition({2.5f, 0, 2});
    right->transform()->SetPosition({-2.5f, 0, 2});
    tunnel->CloseHole();
    AdvanceSeconds(1);
    EXPECT_FALSE(tunnel->inAction);
    EXPECT_NEAR(LeftX(), 1.0f, 1e-5f);
    EXPECT_NEAR(RightX(), -1.0f, 1e-5f);
}

TEST_F(ObjectTunnelTest, PauseHoldsTheDoorsAndPlayContinuesWhereItStopped) {
    // The callback is optional; this run goes through to its end without one.
    tunnel->OpenHole(nullptr);
    tunnel->Pause();
    AdvanceSeconds(1);
    EXPECT_NEAR(LeftX(), -0.2f, 1e-5f);
    EXPECT_TRUE(tunnel->inAction);
    tunnel->Play();  // the dropped wait is not waited again: the next step comes at once
    EXPECT_NEAR(LeftX(), -1.4f, 1e-5f);
    AdvanceSeconds(1);
    EXPECT_FALSE(tunnel->inAction);
    tunnel->Play();  // idle: nothing to continue
    EXPECT_NEAR(LeftX(), -2.6f, 1e-5f);
}

TEST_F(ObjectTunnelTest, ANewCloseReplacesTheOpeningAndResetMirrorsTheOrigin) {
    tunnel->OpenHole(nullptr);
    // Replaces the opening while the left door is at -0.2. Were both runs alive, the doors would
    // be pulled two ways and not rest at the origin.
    tunnel->CloseHole();
    AdvanceSeconds(1);
    EXPECT_NEAR(LeftX(), 1.0f, 1e-5f);
    left->transform()->SetPosition({-5, 3, 3});
    // All three coordinates are restored, and the right door takes the origin with only x negated.
    tunnel->Reset();
    EXPECT_EQ(left->transform()->position(), (engine::Vector3{1, 0, 2}));
    EXPECT_EQ(right->transform()->position(), (engine::Vector3{-1, 0, 2}));
}

}  // namespace
}  // namespace game
