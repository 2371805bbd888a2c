/*
 * Drives props through their life of sleeping, waking, pausing, shrinking and being eaten, and
 * checks the flags, body state and log after each change. MakeProp builds a prop and initialises
 * it, then a test calls its methods or trigger handler directly and lets time pass with Step or
 * AdvanceSeconds. A kinematic body is the sign of a sleeping or paused prop, so many checks read
 * the body as well as IsActive. The fixture's two trigger colliders and the static play flag are
 * the state the tests share.
 */
#include "game/gameplay/props/prop_behavior.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/primitives.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/physics_layers.h"
#include "game/gameplay/props/prop_cache_manager.h"
#include "game/gameplay/props/triggerable_prop.h"
#include "game/level/game_ref_manager.h"
#include "test_engine.h"

namespace game {
namespace {

using engine::Vector3;

class PropBehaviorTest : public engine::TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        engine::Physics::SetGravity({0, 0, 0});  // rules, not trajectories: bodies stay where they are
        // Both triggers are built alike and differ only in layer, so the layer alone decides
        // whether a prop wakes or is eaten.
        wake = Layered("Wake", PhysicsLayers::kWake);
        eat = Layered("Eat", PhysicsLayers::kEat);
    }
    void TearDown() override {
        // The flag is static and outlives the fixture, so a value left true would reach the next
        // test, where the first wake contact is expected to do nothing.
        LevelController::IsGamePlayActive = false;
        TestEngine::TearDown();
    }
    engine::Collider* Layered(const char* name, int layer) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        auto* c = go->AddComponent<engine::SphereCollider>();
        c->SetIsTrigger(true);
        // Far from the props, which stand near the origin, so no overlap fires by itself; tests
        // hand the collider to OnTriggerEnter.
        go->transform()->SetPosition({100, 100, 100});
        return c;
    }
    // Adds the mesh, collider and body before T, and sets the mass before Init, which is expected
    // to record it as originalMass. The world position comes from the placement given to Init, not
    // from the new object. Passing body as false leaves out the Rigidbody, so Body() has nothing
    // to return for such a prop.
    template <typename T = PropBehavior>
    T* MakeProp(Vector3 at, Vector3 size = {1, 1, 1}, bool body = true) {
        engine::GameObject* go = engine::GameObject::Create("Prop");
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Box(size));
        go->AddComponent<engine::MeshRenderer>();
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        if (body) go->AddComponent<engine::Rigidbody>()->SetMass(2);
        T* prop = go->AddComponent<T>();
        PropPlacement placement("Cube", at, {0, 0, 0}, {1, 1, 1});
        prop->Init(Prop("Cube", "Common", "Cube", 2), placement, false);
        return prop;
    }
    engine::Collider* wake = nullptr;
    engine::Collider* eat = nullptr;
};

TEST_F(PropBehaviorTest, InitPlacesThePropAsleep) {
    PropBehavior* prop = MakeProp({3, 0.5f, -2});
    Step(1);
    EXPECT_EQ(prop->gameObject()->layer(), PhysicsLayers::kProp);
    EXPECT_FLOAT_EQ(prop->transform()->position().x, 3);
    EXPECT_TRUE(prop->Body()->isKinematic());
    EXPECT_FALSE(prop->IsActive());
    EXPECT_FALSE(prop->IsEaten());
    EXPECT_FLOAT_EQ(prop->originalMass, 2);
    EXPECT_FLOAT_EQ(prop->cachedBoundsSize.y, 1);

    // Init may run again on a prop that is already placed: the scale goes from 1 to 2. The cast
    // succeeds only if GetData still refers to a SpecialPropPlacement, not to a copy cut down to
    // its base class.
    SpecialPropPlacement special("Bomb", {0, 1, 0}, {0, 90, 0}, {2, 2, 2});
    prop->Init(Prop("Bomb", "Common", "Bomb", 1), special, false);
    EXPECT_FLOAT_EQ(prop->transform()->localScale().x, 2);
    EXPECT_NE(dynamic_cast<const SpecialPropPlacement*>(prop->GetData()), nullptr);
}

// The same contact is delivered twice. The first, with play inactive, must leave no trace that
// stops the second from waking the prop and freeing its body.
TEST_F(PropBehaviorTest, WakeLayerWakesOnlyWhilePlayIsActive) {
    PropBehavior* prop = MakeProp({0, 0.5f, 0});
    Step(1);
    prop->OnTriggerEnter(wake);
    EXPECT_FALSE(prop->IsActive());
    EXPECT_TRUE(prop->Body()->isKinematic());
    LevelController::IsGamePlayActive = true;
    prop->OnTriggerEnter(wake);
    EXPECT_TRUE(prop->IsActive());
    EXPECT_FALSE(prop->Body()->isKinematic());
    EXPECT_TRUE(log->Contains("ActivateProp"));
}

// The play flag is left false here on purpose of the rule under test: unlike waking, eating is not
// gated by it. The callback receives the prop itself and runs once, although the contact is
// repeated.
TEST_F(PropBehaviorTest, EatingLayerEatsOnceEvenWhilePlayIsInactive) {
    PropBehavior* prop = MakeProp({0, 0.5f, 0});
    int eaten = 0;
    prop->SetOnEatenCallback([&](PropBehavior* p) {
        EXPECT_EQ(p, prop);
        ++eaten;
    });
    Step(1);
    prop->OnTriggerEnter(eat);
    prop->OnTriggerEnter(eat);
    EXPECT_EQ(eaten, 1);
    EXPECT_TRUE(prop->IsEaten());
    EXPECT_TRUE(prop->isTriggered);
    EXPECT_FLOAT_EQ(prop->Body()->maxLinearVelocity(), 20);
    // The object outlives the contact for a moment: still on after 0.2 s, off by 0.3 s. Code that
    // reacts to eating can therefore still meet an active object.
    AdvanceSeconds(0.2f);
    EXPECT_TRUE(prop->gameObject()->activeSelf());
    AdvanceSeconds(0.1f);
    EXPECT_FALSE(prop->gameObject()->activeSelf());

    // Eating switches the object off without destroying it, so the same prop can be turned on,
    // reset and counted as uneaten again.
    prop->gameObject()->SetActive(true);
    prop->ResetTransform();
    EXPECT_FALSE(prop->IsEaten());
}

// The prop must be awake for at least 2 s and then rest for 0.25 s, which makes 2.25 s. The
// samples at 1.9, 2.2 and 2.3 s bracket that moment, and awakeDuration is back at 0 once the prop
// sleeps.
TEST_F(PropBehaviorTest, WokenPropSleepsAfterTwoSecondsAndAQuarterAtRest) {
    PropBehavior* prop = MakeProp({0, 0.5f, 0});
    Step(1);
    prop->ActivateProp();
    AdvanceSeconds(1.9f);
    EXPECT_TRUE(prop->IsActive());
    AdvanceSeconds(0.3f);  // 2.2 s: 0.2 s at rest after the minimum
    EXPECT_TRUE(prop->IsActive());
    AdvanceSeconds(0.1f);
    EXPECT_FALSE(prop->IsActive());
    EXPECT_TRUE(prop->Body()->isKinematic());
    EXPECT_FLOAT_EQ(prop->awakeDuration, 0);
}

// An asleep prop costs nothing per step; a body made dynamic from outside still gets the rest rule.
TEST_F(PropBehaviorTest, IdlePropResumesItsRuleWhenItsBodyIsWokenFromOutside) {
    PropBehavior* prop = MakeProp({0, 0.5f, 0});
    // After a few steps the sleeping prop has left the fixed update phase, so something other than
    // its own fixed update must notice the body change below.
    Step(3);
    EXPECT_FALSE(prop->IsUpdatePhaseActive(engine::UpdatePhase::Fixed));
    prop->Body()->SetIsKinematic(false);
    prop->Body()->SetVelocity({1, 0, 0});
    Step(1);
    EXPECT_TRUE(prop->IsUpdatePhaseActive(engine::UpdatePhase::Fixed));
    // The tolerance is wider than in the moving-prop test, which sets drag to 0 first.
    EXPECT_NEAR(prop->vel, 1, 0.05f);
    prop->Body()->SetVelocity({});
    // Longer than the 2.25 s the rule needs, so a body woken from outside is put back to sleep
    // like one woken by ActivateProp.
    AdvanceSeconds(2.4f);
    EXPECT_TRUE(prop->Body()->isKinematic());
}

TEST_F(PropBehaviorTest, MovingPropStaysAwake) {
    PropBehavior* prop = MakeProp({0, 0.5f, 0});
    // With drag the speed would decay and the prop could come to rest; without it the speed stays
    // at 1 for the whole 3 s, well past the 2.25 s limit.
    prop->Body()->SetDrag(0);
    Step(1);
    prop->ActivateProp();
    prop->Body()->SetVelocity({1, 0, 0});
    AdvanceSeconds(3);
    EXPECT_TRUE(prop->IsActive());
    EXPECT_NEAR(prop->vel, 1, 1e-3f);
}

TEST_F(PropBehaviorTest, PauseSavesAndResumeRestoresTheMotion) {
    PropBehavior* asleep = MakeProp({5, 0.5f, 0});
    PropBehavior* prop = MakeProp({0, 0.5f, 0});
    Step(1);
    prop->ActivateProp();
    prop->Body()->SetVelocity({2, 0, 0});
    // Props react to the shared pause event, with no direct call from the test. The velocity has
    // to be saved before the body turns kinematic, because resuming gives back the same 2.
    GameRefManager::OnPauseGameplay().Raise();
    EXPECT_TRUE(prop->Body()->isKinematic());
    EXPECT_FLOAT_EQ(prop->savedVelocity.x, 2);
    Vector3 at = prop->transform()->position();
    Step(10);
    EXPECT_FLOAT_EQ(prop->transform()->position().x, at.x);
    GameRefManager::OnResumeGameplay().Raise();
    EXPECT_FALSE(prop->Body()->isKinematic());
    EXPECT_FLOAT_EQ(prop->Body()->velocity().x, 2);
    EXPECT_TRUE(asleep->Body()->isKinematic());  // sleeping props are left alone
}

// The shelf spans y 0 to 1 and the unit box centred at y 1.5 spans 1 to 2, so they touch. The
// shelf ends at x 2, which leaves the prop at x 10 out of reach.
TEST_F(PropBehaviorTest, HoldersWakeWhatRestsOnThem) {
    PropBehavior* shelf = MakeProp({0, 0.5f, 0}, {4, 1, 4});
    PropBehavior* onTop = MakeProp({0, 1.5f, 0});
    PropBehavior* far = MakeProp({10, 0.5f, 0});
    shelf->isHolder = true;
    shelf->isObstacles = true;
    Step(1);
    shelf->CheckPropActivationRule();
    EXPECT_FALSE(onTop->IsActive());  // an obstacle holder wakes nothing
    shelf->isObstacles = false;
    shelf->CheckPropActivationRule();
    EXPECT_TRUE(onTop->IsActive());
    EXPECT_FALSE(far->IsActive());
    // A holder wakes its load but stays asleep itself.
    EXPECT_FALSE(shelf->IsActive());
    EXPECT_TRUE(log->Contains("Activated Prop near holder Prop"));

    // For a TriggerableProp the same rule call wakes the prop itself, and autoActivate decides
    // whether it does.
    auto* special = MakeProp<TriggerableProp>({-5, 0.5f, 0});
    special->autoActivate = false;
    special->CheckPropActivationRule();
    EXPECT_FALSE(special->IsActive());
    special->autoActivate = true;
    special->CheckPropActivationRule();
    EXPECT_TRUE(special->IsActive());
}

TEST_F(PropBehaviorTest, ShrinkingAndScaling) {
    PropBehavior* prop = MakeProp({0, 0, 0}, {2, 4, 1});
    prop->Shrink();
    // At scale 0.225 the longest side, 4, measures 0.9.
    EXPECT_FLOAT_EQ(prop->transform()->localScale().x, 0.225f);

    auto material = std::make_shared<engine::PhysicMaterial>();
    prop->ShrinkForMagnet(0.5f, material);
    // The second call must change nothing: the mass goes from 2 to 20 once, where a repeat of the
    // tenfold step would give 200.
    prop->ShrinkForMagnet(0.5f, material);
    EXPECT_FLOAT_EQ(prop->Body()->mass(), 20);  // once
    EXPECT_EQ(prop->colliders[0]->sharedMaterial(), material);
    AdvanceSeconds(0.4f);
    // The scale gets to 0.5 from the 0.225 left by Shrink, so the factor is not applied to the
    // current scale, which would give 0.1125.
    EXPECT_FLOAT_EQ(prop->transform()->localScale().y, 0.5f);
    // Undoes all three changes: scale back to 1, mass to 2, and the collider's material to none.
    prop->ResetScale();
    AdvanceSeconds(0.4f);
    EXPECT_FLOAT_EQ(prop->transform()->localScale().y, 1);
    EXPECT_FLOAT_EQ(prop->Body()->mass(), 2);
    EXPECT_EQ(prop->colliders[0]->sharedMaterial(), nullptr);

    prop->ShrinkForMagnet(0.5f, nullptr);
    // Once a prop is eaten ResetScale leaves it shrunk, so it does not grow back while
    // disappearing.
    prop->isEaten = true;
    prop->ResetScale();
    EXPECT_TRUE(prop->isShrunk);

    auto* bomb = MakeProp<TriggerableProp>({0, 0, 0});
    engine::GameObject::Create("Model", bomb->transform())->transform()->SetLocalScale({2, 2, 2});
    // The size goes to the model child, not the prop's root. With false it multiplies, 2 x 3 = 6;
    // with true it replaces the scale, giving 3 and not 18.
    bomb->AdjustPropSize(3, false);
    EXPECT_FLOAT_EQ(bomb->transform()->GetChild(0)->localScale().x, 6);
    bomb->AdjustPropSize(3, true);
    EXPECT_FLOAT_EQ(bomb->transform()->GetChild(0)->localScale().x, 3);
}

TEST_F(PropBehaviorTest, PropWithoutBodyCannotWake) {
    PropBehavior* prop = MakeProp({0, 0, 0}, {1, 1, 1}, false);
    prop->ActivateProp();
    // The active flag is set even with no body to free; the missing Rigidbody is reported in the
    // log.
    EXPECT_TRUE(prop->IsActive());
    EXPECT_TRUE(log->Contains("Missing Rigidbody assign at Prop "));
}

TEST_F(PropBehaviorTest, CacheFindsTheLowestColliderPoint) {
    PropBehavior* prop = MakeProp({1, 2, 3}, {1, 2, 1});
    Step(1);
    // The box is 2 high and centred at y 2, so its lowest point is at y 1, below the centre in x.
    Vector3 low = PropCacheManager::GetLowestPoint(prop);
    EXPECT_FLOAT_EQ(low.x, 1);
    EXPECT_NEAR(low.y, 1, 1e-4f);
    EXPECT_EQ(PropCacheManager::GetColliders(prop).size(), 1u);
    EXPECT_NE(PropCacheManager::GetMeshFilter(prop), nullptr);
    EXPECT_TRUE(PropCacheManager::GetColliders(nullptr).empty());
    PropCacheManager::ClearCache();
    // Clearing the cache loses nothing for good: the next lookup collects the prop's colliders
    // again.
    EXPECT_EQ(PropCacheManager::GetColliders(prop).size(), 1u);
}

}  // namespace
}  // namespace game
