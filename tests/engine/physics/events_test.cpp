// Trigger and collision events: who gets them, when, and that callbacks may change the world safely.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "test_engine.h"

namespace engine {
namespace {

// Stores each callback as text in arrival order, so a test can check how often an event came and
// what came before it. The name is that of the other object, so one contact reads differently on
// its two sides.
struct Recorder : Component {
    std::vector<std::string> events;  // "enter:Other", "stay:Other", "exit:Other", "hit:Other", "leave:Other"
    std::function<void(Collider*)> onEnter;
    void OnTriggerEnter(Collider* o) override {
        events.push_back("enter:" + o->gameObject()->name);
        // Runs after the push because the hook may destroy the other object, whose name must be
        // read before that.
        if (onEnter) onEnter(o);
    }
    void OnTriggerStay(Collider* o) override { events.push_back("stay:" + o->gameObject()->name); }
    void OnTriggerExit(Collider* o) override { events.push_back("exit:" + o->gameObject()->name); }
    void OnCollisionEnter(const Collision& c) override { events.push_back("hit:" + c.gameObject->name); }
    void OnCollisionExit(const Collision& c) override { events.push_back("leave:" + c.gameObject->name); }
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

class EventsTest : public TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        // Without gravity a ball keeps to the line its velocity gives: at speed 10 and 0.02 s a
        // step it moves 0.2 units per step. A test that needs falling sets gravity again itself.
        Physics::SetGravity({0, 0, 0});
    }
    // Adds no Rigidbody, so the zone is a static collider and needs a body on the other side to
    // report anything.
    GameObject* Trigger(const std::string& name, Vector3 pos, Vector3 size, int layer = 0) {
        GameObject* g = GameObject::Create(name);
        g->SetLayer(layer);
        g->transform()->SetPosition(pos);
        auto* b = g->AddComponent<BoxCollider>();
        b->SetSize(size);
        b->SetIsTrigger(true);
        return g;
    }
    Rigidbody* Ball(const std::string& name, Vector3 pos, Vector3 vel) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(pos);
        g->AddComponent<SphereCollider>();
        auto* rb = g->AddComponent<Rigidbody>();
        rb->SetVelocity(vel);
        return rb;
    }
};

TEST_F(EventsTest, BodyCrossingATriggerGetsEnterStayExitOnBothSides) {
    GameObject* zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2}, 11);
    zone->tag = "Eat";
    auto* zoneRec = zone->AddComponent<Recorder>();
    Rigidbody* ball = Ball("Ball", {-5, 0, 0}, {10, 0, 0});
    ball->gameObject()->SetLayer(9);
    auto* ballRec = ball->gameObject()->AddComponent<Recorder>();
    Collider* seen = nullptr;
    ballRec->onEnter = [&](Collider* c) { seen = c; };
    // The ball touches the zone while its centre is between -1.5 and 1.5 (half size 1 plus radius
    // 0.5), about 15 steps. The full 100 steps carry it well past the exit.
    Step(100);
    EXPECT_EQ(zoneRec->Count("enter:Ball"), 1);
    EXPECT_EQ(zoneRec->Count("exit:Ball"), 1);
    EXPECT_GE(zoneRec->Count("stay:Ball"), 1);
    EXPECT_EQ(ballRec->Count("enter:Zone"), 1);
    EXPECT_EQ(ballRec->Count("exit:Zone"), 1);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->gameObject()->layer(), 11);
    EXPECT_EQ(seen->gameObject()->tag, "Eat");
    // Stay only between enter and exit.
    auto first = std::find(zoneRec->events.begin(), zoneRec->events.end(), "enter:Ball");
    // With one enter and one exit counted above, enter first and exit last leave the stays no
    // other place.
    EXPECT_EQ(first, zoneRec->events.begin());
    EXPECT_EQ(zoneRec->events.back(), "exit:Ball");
}

TEST_F(EventsTest, TwoStaticCollidersNeverReport) {
    GameObject* zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
    auto* rec = zone->AddComponent<Recorder>();
    GameObject* wall = GameObject::Create("Wall");
    wall->AddComponent<BoxCollider>();
    Step(5);
    // The zone now spans -0.5 to 1.5 and still overlaps the wall, so the silence comes from the
    // missing bodies, not from a lack of contact.
    zone->transform()->SetPosition({0.5f, 0, 0});
    Step(5);
    EXPECT_TRUE(rec->events.empty());
}

TEST_F(EventsTest, MovingTriggerWakesASleepingKinematicProp) {
    GameObject* prop = GameObject::Create("Prop");
    prop->SetLayer(LayerMask::NameToLayer("Prop"));
    prop->transform()->SetPosition({5, 0, 0});
    prop->AddComponent<BoxCollider>();
    auto* rb = prop->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    rb->Sleep();
    auto* rec = prop->AddComponent<Recorder>();
    GameObject* wake = Trigger("WakeZone", {0, 0, 0}, {1, 1, 1}, LayerMask::NameToLayer("Wake"));
    Step(5);
    EXPECT_TRUE(rec->events.empty());
    for (int i = 0; i < 40; ++i) {
        // Both boxes are 1 wide and the prop is at 5, so they touch from x = 4 (i = 20) to x = 6
        // (i = 30). The last position, 7.8, is clear of the prop, and the whole pass must give one
        // enter.
        wake->transform()->SetPosition({0.2f * static_cast<float>(i), 0, 0});
        Step(1);
    }
    EXPECT_EQ(rec->Count("enter:WakeZone"), 1);
}

TEST_F(EventsTest, CallbacksMayDestroyAndMoveObjects) {
    GameObject* zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
    auto* rec = zone->AddComponent<Recorder>();
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 4; ++i) balls.push_back(Ball("B" + std::to_string(i), {-3.0f - i * 0.3f, 0, 0}, {10, 0, 0}));
    GameObject* mover = GameObject::Create("Mover");
    mover->AddComponent<BoxCollider>();
    int calls = 0;
    rec->onEnter = [&](Collider* c) {
        ++calls;
        // Destroy the entering object at once and move an unrelated collider.
        DestroyImmediate(c->gameObject());
        mover->transform()->SetPosition({0, 0, static_cast<float>(calls) * 10});
    };
    Step(60);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(rec->Count("exit:B0"), 0);  // destroyed while touching: no exit
    Ball("Late", {-4, 0, 0}, {10, 0, 0});
    // The old hook would destroy Late on entry, and no exit could follow. Without it, Late shows
    // that the zone still reports a full pass after the earlier removals.
    rec->onEnter = nullptr;
    Step(60);
    EXPECT_EQ(rec->Count("enter:Late"), 1);
    EXPECT_EQ(rec->Count("exit:Late"), 1);
}

TEST_F(EventsTest, StepFromACallbackIsRefused) {
    GameObject* zone = Trigger("Zone", {0, 0, 0}, {4, 4, 4});
    auto* rec = zone->AddComponent<Recorder>();
    int steps = -1;
    rec->onEnter = [&](Collider*) {
        Physics::Simulate(0.02f);
        steps = Physics::stepCount();
    };
    Ball("Ball", {0, 0, 0}, {});
    Step(2);
    // The count read inside the callback already includes the running step; the nested Simulate
    // must add nothing to it.
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(log->Count("inside a physics callback"), 1);
}

TEST_F(EventsTest, DisabledColliderSendsNoExitAndReentersWhenBack) {
    GameObject* zone = Trigger("Zone", {0, 0, 0}, {4, 4, 4});
    auto* rec = zone->AddComponent<Recorder>();
    Rigidbody* ball = Ball("Ball", {0, 0, 0}, {0, 0, 0});
    Step(3);
    EXPECT_EQ(rec->Count("enter:Ball"), 1);
    // Disabling ends the contact without an exit, so enters and exits need not balance. Enabling
    // it while still inside counts as a new contact and gives a second enter.
    ball->gameObject()->GetComponent<SphereCollider>()->SetEnabled(false);
    Step(3);
    EXPECT_EQ(rec->Count("exit:Ball"), 0);
    ball->gameObject()->GetComponent<SphereCollider>()->SetEnabled(true);
    Step(3);
    EXPECT_EQ(rec->Count("enter:Ball"), 2);
}

TEST_F(EventsTest, CollisionEnterAndExitReachBothObjectsAndTheBodyParent) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({3, 0, 0});
    wall->AddComponent<BoxCollider>();
    auto* wallRec = wall->AddComponent<Recorder>();
    GameObject* root = GameObject::Create("Cart");
    auto* rootRec = root->AddComponent<Recorder>();
    rootRec->SetEnabled(false);  // disabled components hear collisions too
    // The cart's collider is on the child and its body on the root. The wall is told the
    // collider's object, Bumper, while the root hears the hit through its body.
    GameObject* child = GameObject::Create("Bumper", root->transform());
    child->AddComponent<SphereCollider>();
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetVelocity({5, 0, 0});
    Step(40);
    EXPECT_EQ(wallRec->Count("hit:Bumper"), 1);
    EXPECT_EQ(rootRec->Count("hit:Wall"), 1);
    rb->SetVelocity({-5, 0, 0});
    Step(20);
    EXPECT_EQ(wallRec->Count("leave:Bumper"), 1);
    EXPECT_EQ(rootRec->Count("leave:Wall"), 1);
}

TEST_F(EventsTest, IgnoredLayerPairsPassThrough) {
    Physics::SetGravity({0, -9.81f, 0});
    GameObject* floor = GameObject::Create("Floor");
    floor->SetLayer(6);
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    Rigidbody* a = Ball("A", {0, 1, 0}, {});
    a->gameObject()->SetLayer(9);
    Rigidbody* b = Ball("B", {3, 1, 0}, {});
    b->gameObject()->SetLayer(8);
    // Set as (9, 6) and read back as (6, 9), since the pair has no order. A set bit in the mask
    // means the layers collide, so ignoring clears bit 6.
    Physics::IgnoreLayerCollision(9, 6);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(6, 9));
    EXPECT_EQ(Physics::GetLayerCollisionMask(9) & (1 << 6), 0);
    Step(60);
    // In 60 steps, 1.2 s, A falls about 7 units through the floor, whose top is at y = 0. B, on
    // layer 8, still collides and rests at its radius, 0.5.
    EXPECT_LT(a->transform()->position().y, -2);
    EXPECT_NEAR(b->transform()->position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace engine
