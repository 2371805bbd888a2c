// Rules of the ground with a moving opening: props rest where the surface is, fall where it opens and reach the
// eating trigger below.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "hole_ground.h"
#include "test_engine.h"

namespace engine {
namespace {

// Counts what enters the object's triggers or its own collider's triggers.
struct TriggerLog : Component {
    std::vector<int> enteredLayers;
    std::vector<std::string> enteredNames;
    int exits = 0;
    void OnTriggerEnter(Collider* other) override {
        enteredLayers.push_back(other->gameObject()->layer());
        enteredNames.push_back(other->gameObject()->name);
    }
    void OnTriggerExit(Collider*) override { ++exits; }
};

// A prop that deactivates itself once it reaches the eating layer, as props do when eaten.
struct EatenProp : Component {
    bool eaten = false;
    void OnTriggerEnter(Collider* other) override {
        if (other->gameObject()->layer() != 11 || eaten) return;
        eaten = true;
        gameObject()->SetActive(false);
    }
};

// A prop as the game runs it: kinematic and asleep until a wake trigger (layer 7) touches it, eaten on layer 11.
struct SleepingProp : Component {
    bool woken = false, eaten = false;
    void OnTriggerEnter(Collider* other) override {
        int layer = other->gameObject()->layer();
        auto* rb = gameObject()->GetComponent<Rigidbody>();
        if (layer == 7 && !woken && !eaten) {
            woken = true;
            rb->SetIsKinematic(false);
            rb->WakeUp();
        } else if (layer == 11 && !eaten) {
            eaten = true;
            rb->SetMaxLinearVelocity(20);
            gameObject()->SetActive(false);
        }
    }
};

class GroundHoleTest : public TestEngine {
  protected:
    GameObject* MakeEatVolume(float half) {
        GameObject* go = GameObject::Create("LevelCollider");
        go->SetLayer(11);
        go->transform()->SetPosition({0, -7.5f, 0});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({half * 2 + 40, 1, half * 2 + 40});
        return go;
    }
    GameObject* MakeProp(const std::string& name, Vector3 pos) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(9);
        go->transform()->SetPosition(pos);
        go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>();
        return go;
    }
};

TEST_F(GroundHoleTest, RestingBoxFallsWhenTheOpeningReachesItAndHitsTheTriggerBelow) {
    testing::HoleGround ground(30);
    ground.Build({20, 0, 20}, 2);
    GameObject* eat = MakeEatVolume(30);
    auto* eatLog = eat->AddComponent<TriggerLog>();
    GameObject* prop = MakeProp("Crate", {0, 0.5f, 0});
    auto* propLog = prop->AddComponent<TriggerLog>();

    Step(200);  // settles and falls asleep on the surface
    EXPECT_NEAR(prop->transform()->position().y, 0.5f, 0.05f);
    EXPECT_TRUE(prop->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_TRUE(propLog->enteredLayers.empty());

    ground.Build({0, 0, 0}, 2);  // the opening jumps under the sleeping box
    Step(100);
    EXPECT_LT(prop->transform()->position().y, -6.0f);
    ASSERT_FALSE(propLog->enteredLayers.empty());
    EXPECT_EQ(propLog->enteredLayers.front(), 11);
    ASSERT_EQ(eatLog->enteredLayers.size(), 1u);
    EXPECT_EQ(eatLog->enteredLayers.front(), 9);
    EXPECT_EQ(eatLog->enteredNames.front(), "Crate");
}

TEST_F(GroundHoleTest, GroundRebuiltEveryStepKeepsBodiesOnIt) {
    testing::HoleGround ground(30);
    ground.Build({-20, 0, -20}, 3);
    std::vector<GameObject*> props;
    for (int i = 0; i < 5; ++i) props.push_back(MakeProp("P" + std::to_string(i), {-8.0f + 4 * i, 0.5f, 10}));
    for (int step = 0; step < 200; ++step) {
        // The opening circles far from the props; the mesh changes at every step.
        float a = static_cast<float>(step) * 0.05f;
        ground.Build({-15 + 3 * std::cos(a), 0, -15 + 3 * std::sin(a)}, 3 + 0.5f * std::sin(a));
        Step(1);
    }
    EXPECT_GT(ground.collider->refitCount(), 150);
    EXPECT_LE(ground.collider->rebuildCount(), 2);
    for (GameObject* p : props) EXPECT_NEAR(p->transform()->position().y, 0.5f, 0.05f) << p->name;
}

TEST_F(GroundHoleTest, OpeningSweepingUnderPropsEatsThoseOnItsPath) {
    testing::HoleGround ground(40);
    ground.Build({-30, 0, 0}, 3);
    MakeEatVolume(40);
    std::vector<EatenProp*> onPath, offPath;
    for (int i = 0; i < 6; ++i) {
        onPath.push_back(MakeProp("On" + std::to_string(i), {-15.0f + 6 * i, 0.5f, 0})->AddComponent<EatenProp>());
        offPath.push_back(MakeProp("Off" + std::to_string(i), {-15.0f + 6 * i, 0.5f, 12})->AddComponent<EatenProp>());
    }
    Step(60);
    // The hole moves at 4 units per second from x = -30 to x = 30 along z = 0.
    for (float x = -30; x <= 30; x += 4 * 0.02f) {
        ground.Build({x, 0, 0}, 3);
        Step(1);
    }
    Step(100);
    int eaten = 0;
    for (auto* p : onPath) eaten += p->eaten;
    EXPECT_EQ(eaten, 6);
    for (auto* p : offPath) {
        EXPECT_FALSE(p->eaten) << p->gameObject()->name;
        EXPECT_NEAR(p->transform()->position().y, 0.5f, 0.05f);
    }
}

TEST_F(GroundHoleTest, WakeTriggerOnTheHoleWakesKinematicPropsThatThenFallIn) {
    testing::HoleGround ground(40);
    MakeEatVolume(40);
    GameObject* hole = GameObject::Create("Hole");
    GameObject* wakeZone = GameObject::Create("WakeZone", hole->transform());
    wakeZone->SetLayer(7);
    auto* wake = wakeZone->AddComponent<SphereCollider>();
    wake->SetRadius(4);
    wake->SetIsTrigger(true);
    std::vector<SleepingProp*> props;
    for (int i = 0; i < 5; ++i) {
        GameObject* p = MakeProp("Prop" + std::to_string(i), {-12.0f + 6 * i, 0.5f, 0});
        auto* rb = p->GetComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        rb->Sleep();
        props.push_back(p->AddComponent<SleepingProp>());
    }
    GameObject* far = MakeProp("Far", {0, 0.5f, 20});
    far->GetComponent<Rigidbody>()->SetIsKinematic(true);
    auto* farProp = far->AddComponent<SleepingProp>();
    for (float x = -25; x <= 25; x += 3 * 0.02f) {
        hole->transform()->SetPosition({x, 0, 0});
        ground.Build({x, 0, 0}, 3);
        Step(1);
    }
    Step(100);
    for (auto* p : props) {
        EXPECT_TRUE(p->woken) << p->gameObject()->name;
        EXPECT_TRUE(p->eaten) << p->gameObject()->name;
    }
    EXPECT_FALSE(farProp->woken);
    EXPECT_NEAR(far->transform()->position().y, 0.5f, 1e-4f);
}

TEST_F(GroundHoleTest, ReplacedMeshIsRebuiltAndWakesWhatSleptOnTheOldOne) {
    testing::HoleGround ground(30);
    ground.Build({20, 0, 20}, 2);
    GameObject* prop = MakeProp("Crate", {0, 0.5f, 0});
    Step(5);
    prop->GetComponent<Rigidbody>()->Sleep();
    int rebuilds = ground.collider->rebuildCount();
    // A new mesh object with the opening under the prop (a different vertex count forces a rebuild too).
    auto replacement = std::make_shared<Mesh>("Ground2");
    replacement->SetVertices(ground.mesh->vertices());
    replacement->SetTriangles(ground.mesh->triangles());
    ground.mesh = replacement;
    ground.Build({0, 0, 0}, 2);
    Step(60);
    EXPECT_GT(ground.collider->rebuildCount(), rebuilds);
    EXPECT_LT(prop->transform()->position().y, -3.0f);
}

}  // namespace
}  // namespace engine
