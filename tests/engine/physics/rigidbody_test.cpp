// Rigid body rules: gravity, sleep and wake, forces, kinematic moves, drag clamping, constraints, determinism.
#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "test_engine.h"

namespace engine {
namespace {

// Notes the collision callbacks that reach the object it is added to. Names are copied into
// strings, so the list stays readable after the other object has been destroyed.
struct ContactLog : Component {
    int enters = 0, exits = 0;
    std::vector<std::string> others;
    Vector3 lastNormal;
    void OnCollisionEnter(const Collision& c) override {
        ++enters;
        others.push_back(c.gameObject->name);
        // A collision may arrive with an empty contact list, so the first contact is read only
        // after this check.
        if (!c.contacts.empty()) lastNormal = c.contacts[0].normal;
    }
    void OnCollisionExit(const Collision&) override { ++exits; }
};

class RigidbodyTest : public TestEngine {
  protected:
    // With its centre at -0.5 and a height of 1, the top face lies at y = 0. A unit box at rest on
    // it therefore has its centre at 0.5, the height the tests below expect.
    GameObject* Floor() {
        GameObject* g = GameObject::Create("Floor");
        g->transform()->SetPosition({0, -0.5f, 0});
        g->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
        return g;
    }
    // The returned body is owned by the new object. Tests reach the transform and the collider
    // through it.
    Rigidbody* Box(const std::string& name, Vector3 pos, Vector3 size = {1, 1, 1}) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(pos);
        g->AddComponent<BoxCollider>()->SetSize(size);
        return g->AddComponent<Rigidbody>();
    }
};

TEST_F(RigidbodyTest, FallsUnderGlobalGravityAndRestsOnTheFloor) {
    Floor();
    Rigidbody* rb = Box("Crate", {0, 5, 0});
    Step(1);
    EXPECT_LT(rb->velocity().y, 0);
    // 150 steps of 0.02 s are 3 s, which leaves time for the 4.5 unit drop and for the crate to
    // settle.
    Step(150);
    EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.02f);

    // Gravity upwards lifts it; without gravity it keeps its speed.
    Physics::SetGravity({0, 5, 0});
    // From rest, 0.4 s at 5 units/s² lifts the crate by about 0.4, from 0.5 to 0.9. The crate has
    // been lying still, so if it fell asleep the gravity change must wake it too.
    Step(20);
    EXPECT_GT(rb->transform()->position().y, 0.8f);
    rb->SetUseGravity(false);
    // Read after gravity is switched off, as the baseline. Five steps with gravity still on would
    // add 0.5 to the speed, far outside the tolerance.
    float vy = rb->velocity().y;
    Step(5);
    EXPECT_NEAR(rb->velocity().y, vy, 1e-3f);
}

TEST_F(RigidbodyTest, SleepingBodyWakesWhenAnotherLandsOnIt) {
    Floor();
    Rigidbody* bottom = Box("Bottom", {0, 0.5f, 0});
    // This local hides the fixture's member of the same name, which other tests use to count log
    // lines.
    auto* log = bottom->gameObject()->AddComponent<ContactLog>();
    Step(5);
    bottom->Sleep();
    EXPECT_TRUE(bottom->IsSleeping());
    // The body has to stay asleep on the floor by itself. Otherwise the wake seen later could not
    // be put down to the falling box.
    Step(10);
    EXPECT_TRUE(bottom->IsSleeping());
    // An offset of 0.3 still leaves the boxes overlapping in x, so the upper one lands on the
    // lower one after falling from 4 to about 1.5.
    Box("Top", {0.3f, 4, 0});
    bool woke = false;
    // Sleep is polled after each step because the lower box may doze off again before the loop
    // ends, and a single check at the end would miss the wake.
    for (int i = 0; i < 80; ++i) {
        Step(1);
        woke = woke || !bottom->IsSleeping();
    }
    EXPECT_TRUE(woke);
    EXPECT_NE(std::find(log->others.begin(), log->others.end(), "Top"), log->others.end());
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
    Physics::SetGravity({0, 0, 0});
    // Expected speeds for a push of 10 on mass 2 are 0.1 for Force (divided by mass, times the
    // step), 0.2 for Acceleration (mass ignored), 5 for Impulse (step ignored) and 10 for
    // VelocityChange (both ignored).
    struct Case {
        ForceMode mode;
        float mass;
        float expected;  // speed after one step of AddForce(x = 10)
    } cases[] = {{ForceMode::Force, 2, 10.0f / 2 * 0.02f},
                 {ForceMode::Acceleration, 2, 10.0f * 0.02f},
                 {ForceMode::Impulse, 2, 10.0f / 2},
                 {ForceMode::VelocityChange, 2, 10.0f}};
    for (auto& c : cases) {
        Rigidbody* rb = Box("B", {0, 0, 0});
        rb->SetMass(c.mass);
        rb->SetAngularDrag(0);
        // Lets the new body take part in one step at rest, so that the speed read later comes from
        // the single step after AddForce.
        Step(1);
        rb->AddForce({10, 0, 0}, c.mode);
        Step(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-3f) << static_cast<int>(c.mode);
        // Every case places its box at the origin. One left behind would overlap the next, and
        // pushing them apart would spoil the measured speed.
        DestroyImmediate(rb->gameObject());
    }
}

TEST_F(RigidbodyTest, RelativeTorqueTurnsInTheBodyFrame) {
    Physics::SetGravity({0, 0, 0});
    Rigidbody* rb = Box("B", {0, 0, 0});
    rb->transform()->SetRotation(Quaternion::Euler(0, 0, 90));  // local y is world -x
    rb->SetAngularDrag(0);
    Step(1);
    // If the torque were taken in world axes, the spin would appear on y and x would stay 0. The
    // two checks below tell the frames apart.
    rb->AddRelativeTorque({0, 1, 0}, ForceMode::VelocityChange);
    Step(1);
    EXPECT_NEAR(rb->angularVelocity().x, -1.0f, 1e-3f);
    EXPECT_NEAR(rb->angularVelocity().y, 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, NegativeDragIsClampedWithALogLine) {
    Rigidbody* rb = Box("Display", {0, 0, 0});
    rb->SetDrag(-1);
    EXPECT_EQ(rb->drag(), 0.0f);
    // The count is exact: one rejected value gives one log line.
    EXPECT_EQ(log->Count("drag below 0"), 1);
}

TEST_F(RigidbodyTest, DragSlowsAsOneOverOnePlusDragTimesStep) {
    Physics::SetGravity({0, 0, 0});
    Rigidbody* rb = Box("B", {0, 0, 0});
    rb->SetDrag(5);
    rb->SetVelocity({10, 0, 0});
    // The expected value is 10 / 1.1 = 9.09. The tolerance of 0.02 is tight enough to reject 10 *
    // (1 - 0.1) = 9.0 and the exponential decay, 9.05.
    Step(1);
    EXPECT_NEAR(rb->velocity().x, 10.0f / (1 + 5 * 0.02f), 0.02f);
}

TEST_F(RigidbodyTest, MaxLinearVelocityCapsTheSpeed) {
    Rigidbody* rb = Box("B", {0, 100, 0});
    rb->SetMaxLinearVelocity(20);
    rb->SetVelocity({0, -50, 0});
    // No step has run yet, so the setter itself must apply the cap and turn 50 into 20.
    EXPECT_NEAR(rb->velocity().magnitude(), 20, 1e-3f);
    // Gravity keeps pulling in the direction of travel for 2 s, so the cap must also hold inside
    // the simulation and not just in the setter.
    Step(100);
    EXPECT_LE(rb->velocity().magnitude(), 20.001f);
}

TEST_F(RigidbodyTest, FrozenBodyDoesNotMove) {
    Rigidbody* rb = Box("B", {0, 3, 0});
    rb->SetConstraints(kFreezeAll);
    Step(20);
    EXPECT_NEAR(rb->transform()->position().y, 3, 1e-4f);
    // Nothing pushes the body after this, so clearing the constraints must be enough to make it
    // fall. A body left asleep would stay at 3.
    rb->SetConstraints(kConstraintsNone);
    Step(20);
    EXPECT_LT(rb->transform()->position().y, 2.9f);
}

TEST_F(RigidbodyTest, TransformMovedFromOutsideMovesTheBody) {
    // A kinematic body moved by its transform (as a tween does) pushes a dynamic one out of the way.
    Physics::SetGravity({0, 0, 0});
    Rigidbody* pusher = Box("Pusher", {-3, 0, 0});
    pusher->SetIsKinematic(true);
    Rigidbody* ball = Box("Ball", {0, 0, 0});
    Step(1);
    for (int i = 0; i < 50; ++i) {
        // The target is computed from i, not added up, so rounding does not build up: the last
        // pass gives -3 + 0.1 * 50 = 2. The pusher moves at 5 units/s and meets the other box when
        // its centre reaches -1.
        pusher->transform()->SetPosition({-3 + 0.1f * static_cast<float>(i + 1), 0, 0});
        Step(1);
    }
    EXPECT_NEAR(pusher->position().x, 2, 1e-4f);
    // The pusher's leading face ends at 2.5, so a box that was pushed and not passed through has
    // its centre beyond that.
    EXPECT_GT(ball->transform()->position().x, 2.5f);

    // A dynamic body whose transform is set jumps there.
    ball->transform()->SetPosition({0, 10, 0});
    Step(1);
    // Only y is checked, since the ball may still carry speed along x from the push.
    EXPECT_NEAR(ball->position().y, 10, 0.01f);
}

TEST_F(RigidbodyTest, MovePositionOfAKinematicBodySweeps) {
    Physics::SetGravity({0, 0, 0});
    Rigidbody* k = Box("K", {0, 0, 0});
    k->SetIsKinematic(true);
    Step(1);
    // Both requests are made before a single step, which must carry out the move and the turn
    // together; neither may replace the other.
    k->MovePosition({1, 0, 0});
    k->MoveRotation(Quaternion::Euler(0, 90, 0));
    Step(1);
    EXPECT_NEAR(k->transform()->position().x, 1, 1e-4f);
    EXPECT_NEAR(k->transform()->eulerAngles().y, 90, 0.01f);
}

TEST_F(RigidbodyTest, ScalingTheBodyObjectScalesItsColliders) {
    Floor();
    Rigidbody* rb = Box("Prop", {0, 0.5f, 0});
    Step(150);
    EXPECT_NEAR(rb->transform()->position().y, 0.5f, 0.02f);
    // Makes sure that the scale change below hits a sleeping body. It must resize the collider and
    // also wake the body.
    EXPECT_TRUE(rb->IsSleeping());
    rb->transform()->SetLocalScale(0.5f);  // as a shrinking tween does: the smaller body settles again
    // At half size the box spans 0.25 to 0.75 and hangs above the floor, so it has to drop by 0.25
    // until its centre is at 0.25. A body that stayed asleep would remain at 0.5.
    Step(60);
    EXPECT_NEAR(rb->transform()->position().y, 0.25f, 0.02f);
    // The collider's own size is still 1; the bounds come to 0.5 because the object's scale is
    // applied to it.
    EXPECT_NEAR(rb->gameObject()->GetComponent<BoxCollider>()->bounds().size().y, 0.5f, 1e-3f);
}

TEST_F(RigidbodyTest, ContinuousDetectionStopsAFastBodyAtAThinWall) {
    Physics::SetGravity({0, 0, 0});
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({10, 0, 0});
    wall->AddComponent<BoxCollider>()->SetSize({0.1f, 10, 10});
    auto shoot = [&](CollisionDetectionMode mode) {
        GameObject* g = GameObject::Create("Bullet");
        auto* s = g->AddComponent<SphereCollider>();
        s->SetRadius(0.1f);
        auto* rb = g->AddComponent<Rigidbody>();
        rb->SetCollisionDetectionMode(mode);
        // At 300 units/s the bullet covers 6 units a step, going from 6 to 12. The wall fills only
        // 9.95 to 10.05, so a test for overlap at the end of each step never sees it, while a
        // swept test does.
        rb->SetVelocity({300, 0, 0});
        Step(10);
        // Read before the object is destroyed, because its transform goes with it. Destroying the
        // bullet also keeps it out of the next shot.
        float x = g->transform()->position().x;
        DestroyImmediate(g);
        return x;
    };
    EXPECT_GT(shoot(CollisionDetectionMode::Discrete), 11.0f);
    EXPECT_LT(shoot(CollisionDetectionMode::Continuous), 10.0f);
}

TEST_F(RigidbodyTest, InstantiatedCopySimulatesOnItsOwn) {
    Floor();
    Rigidbody* rb = Box("Crate", {0, 3, 0}, {2, 1, 1});
    rb->SetMass(4);
    // Set before the copy is made, so the copy must inherit it. It also holds the original at y =
    // 3 for the last check.
    rb->SetIsKinematic(true);
    GameObject* copy = Instantiate(rb->gameObject());
    auto* crb = copy->GetComponent<Rigidbody>();
    ASSERT_NE(crb, nullptr);
    ASSERT_NE(copy->GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(copy->GetComponent<BoxCollider>()->size(), Vector3(2, 1, 1));
    EXPECT_EQ(crb->mass(), 4);
    EXPECT_TRUE(crb->isKinematic());
    // The boxes are 2 wide, so the original covers x from -1 to 1 and the copy 4 to 6. They cannot
    // touch as the copy falls.
    copy->transform()->SetPosition({5, 3, 0});
    crb->SetIsKinematic(false);
    Step(100);
    EXPECT_NEAR(copy->transform()->position().y, 0.5f, 0.02f);
    // The original has not moved, which shows that releasing the copy left the original's
    // kinematic flag alone.
    EXPECT_NEAR(rb->transform()->position().y, 3, 1e-4f);
}

TEST_F(RigidbodyTest, ChildCollidersFormOneBodyTurningAboutTheirCentre) {
    Physics::SetGravity({0, 0, 0});
    GameObject* root = GameObject::Create("Dumbbell");
    for (float x : {-2.0f, 2.0f}) {
        GameObject* end = GameObject::Create("End", root->transform());
        end->transform()->SetLocalPosition({x, 1, 0});
        end->AddComponent<SphereCollider>();
    }
    // Added after the child colliders, so the body must gather the ones already present below its
    // object.
    Rigidbody* rb = root->AddComponent<Rigidbody>();
    Step(1);
    EXPECT_EQ(rb->attachedColliders().size(), 2u);
    // Two equal spheres at (-2, 1, 0) and (2, 1, 0) balance at (0, 1, 0), one unit above the
    // root's origin.
    EXPECT_NEAR(rb->worldCenterOfMass().y, 1, 1e-4f);
    rb->SetAngularDrag(0);
    rb->AddTorque({0, 0, 3}, ForceMode::VelocityChange);
    // At 3 rad/s for 0.4 s the body turns by about 1.2 radians. Turning about the root's origin
    // would swing the centre to roughly (-0.93, 0.36), so the two checks below fail unless it
    // turns about the centre of mass.
    Step(20);
    EXPECT_NEAR(rb->worldCenterOfMass().y, 1, 1e-3f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 0, 1e-3f);
}

// Builds a seeded pile of bodies, runs it for 3 s and folds the final poses into one number. It
// creates its own floor and ticks the engine directly, as it stands outside the fixture. The
// caller must reset the engine between runs.
uint64_t HashRun(uint32_t seed) {
    Random::InitState(seed);
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 30; ++i) {
        GameObject* g = GameObject::Create("B");
        g->transform()->SetPosition(
            {Random::Range(-3.0f, 3.0f), Random::Range(1.0f, 8.0f), Random::Range(-3.0f, 3.0f)});
        // C++ leaves the order of these two draws to the compiler, so one seed may give another
        // layout in another build. The hash is therefore only compared with runs of the same
        // build, never with a stored value.
        g->transform()->SetRotation(Quaternion::Euler(Random::Range(0.0f, 90.0f), Random::Range(0.0f, 90.0f), 0));
        // Gives 10 spheres and 20 boxes, so both shapes and the contacts between them count
        // towards the result.
        if (i % 3 == 0)
            g->AddComponent<SphereCollider>();
        else
            g->AddComponent<BoxCollider>();
        g->AddComponent<Rigidbody>();
        boxes.push_back(g);
    }
    for (int i = 0; i < 150; ++i) Engine::Tick(0.02f);
    uint64_t h = 1469598103934665603ull;
    // Works on the raw bits, copied with memcpy to respect the aliasing rules, so even a
    // difference in the last bit changes the hash. Multiplying after each xor makes the order of
    // the values matter.
    auto mix = [&h](float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        h = (h ^ u) * 1099511628211ull;
    };
    for (GameObject* g : boxes) {
        Vector3 p = g->transform()->position();
        Quaternion q = g->transform()->rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(f);
    }
    return h;
}

TEST_F(RigidbodyTest, TwoRunsWithTheSameSeedEndIdentically) {
    uint64_t first = HashRun(7);
    // Without a reset the second run would start with the first run's floor and boxes still in the
    // scene.
    Engine::Reset();
    uint64_t second = HashRun(7);
    Engine::Reset();
    uint64_t other = HashRun(8);
    EXPECT_EQ(first, second);
    // Guards against a hash that ignores the simulation: with a constant result the equality above
    // would pass as well.
    EXPECT_NE(first, other);
}

}  // namespace
}  // namespace engine
