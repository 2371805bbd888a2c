/*
 * Carries a prop through its life: placed and frozen, woken by the hole's wake trigger or a nearby
 * holder, put back to rest once it settles, or eaten and hidden. `Init` records the placement and
 * the original scale, mass and drag, which the reset methods restore. `isActive` and `isEaten` are
 * the shared state: they decide whether triggers, pausing and resuming act on the prop.
 * `FixedUpdate` clears `isActive` when the prop settles, so it can be woken again.
 */
#include "game/gameplay/props/prop_behavior.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/tween/transform_tweens.h"
#include "game/audio/vibrate_manager.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/level/level_session_events.h"
#include "game/gameplay/physics_layers.h"

namespace game {

using engine::Vector3;

// Copies the definition and the original values. Members not listed start from their defaults, so
// a copy finds its own parts, measures its own bounds in `Init` and makes its own subscriptions in
// `Start`.
PropBehavior::PropBehavior(const PropBehavior& o)
    : Cloneable(o),
      prop(o.prop),
      Data(o.Data),
      isHolder(o.isHolder),
      isObstacles(o.isObstacles),
      originalScale(o.originalScale),
      originalMass(o.originalMass),
      originalDrag(o.originalDrag) {}

// Keeps a reference only while it belongs to this object. The body must sit on the object itself,
// while the renderer and colliders may sit below it.
void PropBehavior::ResolveParts() {
    engine::GameObject* go = gameObject();
    if (!rigidbody || rigidbody->gameObject() != go) rigidbody = go->GetComponent<engine::Rigidbody>();
    if (!meshRenderer || !meshRenderer->gameObject()->transform()->IsChildOf(transform()))
        meshRenderer = go->GetComponentInChildren<engine::MeshRenderer>(true);
    bool stale = std::any_of(colliders.begin(), colliders.end(), [&](const engine::Ref<engine::Collider>& c) {
        return !c || !c->transform()->IsChildOf(transform());
    });
    // One missing or foreign collider is enough to rebuild the whole list.
    if (colliders.empty() || stale) {
        colliders.clear();
        for (engine::Collider* c : go->GetComponentsInChildren<engine::Collider>(true)) colliders.emplace_back(c);
    }
}

void PropBehavior::Start() {
    ResolveParts();
    // Overlap queries for props filter on this layer, and colliders may sit on children, hence the
    // recursive call.
    gameObject()->SetLayerRecursively(PhysicsLayers::kProp);
    // Keeps a repeated `Start` from subscribing twice and losing the first pair of tokens.
    if (!subscribed_) {
        pauseToken_ = LevelSessionEvents::OnPauseGameplay().Subscribe([this] { OnPause(); });
        resumeToken_ = LevelSessionEvents::OnResumeGameplay().Subscribe([this] { OnResume(); });
        subscribed_ = true;
    }
}

void PropBehavior::OnDestroy() {
    if (!subscribed_) return;
    // The handlers capture `this`, so they must be removed before the object goes away.
    LevelSessionEvents::OnPauseGameplay().Unsubscribe(pauseToken_);
    LevelSessionEvents::OnResumeGameplay().Unsubscribe(resumeToken_);
    subscribed_ = false;
}

void PropBehavior::Init(const game::Prop& definition, const PropPlacement& data, bool automaticCheckingPhysics) {
    ResolveParts();
    prop = definition;
    // Special placements are copied as their own type; copying through the base type would slice
    // off their extra data, including the size read here.
    if (auto* special = dynamic_cast<const SpecialPropPlacement*>(&data)) {
        auto copy = std::make_shared<SpecialPropPlacement>(*special);
        originalScale = copy->ScaleSize();
        Data = copy;
    } else {
        Data = std::make_shared<PropPlacement>(data);
        originalScale = Data->Scale();
    }
    if (rigidbody) {
        // These become the values that `ResetTransform` and `ResetScale` go back to, so they have
        // to be read before a magnet changes the body.
        originalMass = rigidbody->mass();
        originalDrag = rigidbody->drag();
    }
    // Measured before `ResetTransform` applies the placement's scale. `Shrink` turns this size
    // into a local scale, which works out when the prop still stands at scale 1 here.
    cachedBoundsSize = meshRenderer ? meshRenderer->bounds().size() : Vector3{};
    ResetTransform();
    // Comes last because the neighbour search needs the final position and the measured bounds.
    if (automaticCheckingPhysics) CheckPropActivationRule();
}

void PropBehavior::ClearColliderMaterials() {
    for (auto& c : colliders)
        if (c) c->SetSharedMaterial(nullptr);
}

void PropBehavior::ResetTransform() {
    if (Data) {
        transform()->SetPosition(Data->Position());
        transform()->SetRotation(engine::Quaternion::Euler(Data->Rotation()));
    }
    transform()->SetLocalScale(originalScale);
    ClearColliderMaterials();
    if (rigidbody) {
        rigidbody->SetDrag(originalDrag);
        rigidbody->SetIsKinematic(true);
        rigidbody->Sleep();
    }
    isActive = false;
    isEaten = false;
}

void PropBehavior::CheckPropActivationRule() {
    if (isHolder && !isObstacles) ActivateNearbyProps();
}

void PropBehavior::ActivateNearbyProps() {
    // The sphere's centre is half the height above the prop's position and its radius is three
    // quarters of the width. A holder 4 wide and 2 high searches 3 units around a point 1 unit up.
    Vector3 center = transform()->position() + Vector3{0, cachedBoundsSize.y * 0.5f, 0};
    for (engine::Collider* c :
         engine::Physics::OverlapSphere(center, cachedBoundsSize.x * 0.75f, MaskOf(PhysicsLayers::kProp))) {
        PropBehavior* other = c->gameObject()->GetComponentInParent<PropBehavior>();
        // The `isActive` test also stops a prop with several colliders in the sphere from being
        // activated once per collider.
        if (!other || other->isHolder || other->isObstacles || other->isActive) continue;
        other->ActivateProp();
        engine::Log::Info("Activated " + other->gameObject()->name + " near holder " + gameObject()->name);
    }
}

void PropBehavior::ActivateProp() {
    engine::Log::Info("ActivateProp");
    isActive = true;
    if (!rigidbody) {
        engine::Log::Error("Missing Rigidbody assign at " + gameObject()->name + " ");
        return;
    }
    rigidbody->SetIsKinematic(false);
    rigidbody->WakeUp();
    // Restarts the grace period during which `FixedUpdate` doesn't test for rest.
    awakeDuration = 0;
}

void PropBehavior::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    int layer = other->gameObject()->layer();
    if (layer == PhysicsLayers::kWake) {
        if (!isEaten && !isActive && LevelController::IsGamePlayActive) ActivateProp();
    } else if (layer == PhysicsLayers::kEat) {
        // Further contacts with the eat layer are ignored, so the callback and the haptic run once
        // per meal.
        if (isEaten) return;
        isTriggered = true;
        if (rigidbody) rigidbody->SetMaxLinearVelocity(20);
        StartRoutine(EatenCoroutine());
    }
}

engine::Routine PropBehavior::EatenCoroutine() {
    // Runs before `isEaten` is set, so the callback still sees the prop as not eaten.
    if (OnEatenCallback) OnEatenCallback(this);
    isEaten = true;
    VibrateManager::instance()->Haptic_LightImpact();
    co_await engine::Wait::Seconds(0.25f);
    // The prop stays visible for 0.25 s after being eaten, then is deactivated rather than
    // destroyed.
    gameObject()->SetActive(false);
}

void PropBehavior::FixedUpdate() {
    if (!rigidbody) return;
    vel = rigidbody->velocity().magnitude();
    angularVel = rigidbody->angularVelocity().magnitude();
    if (rigidbody->isKinematic()) {  // asleep
        // Asleep and still: nothing here changes until the body does, which resumes this hook. Idle props cost
        // nothing per step.
        if (rigidbody->IsSleeping()) {
            SetUpdatePhaseActive(engine::UpdatePhase::Fixed, false);
            rigidbody->ResumeOnChange(this);
        }
        return;
    }
    const float dt = engine::Time::fixedDeltaTime;
    // A body that has just been woken is still almost motionless; without this wait it could count
    // as resting before gravity has moved it.
    if (awakeDuration < kMinAwakeTime) {
        awakeDuration += dt;
        return;
    }
    // Both speeds must stay low for `kRestTime` without a break; a single faster step sets the
    // count back to zero.
    if (vel < kRestSpeed && angularVel < kRestSpeed) {
        stayAtSlowSpeedDuration += dt;
        if (stayAtSlowSpeedDuration >= kRestTime) {
            awakeDuration = 0;
            stayAtSlowSpeedDuration = 0;
            // Cleared while the body is still dynamic, so no leftover motion returns at the next
            // wake.
            rigidbody->SetVelocity({});
            rigidbody->SetAngularVelocity({});
            isActive = false;
            rigidbody->SetIsKinematic(true);
            rigidbody->Sleep();
        }
    } else {
        stayAtSlowSpeedDuration = 0;
    }
}

void PropBehavior::OnPause() {
    if (!isActive || isEaten || !rigidbody) return;
    // Saved first because going kinematic stops the motion. Props at rest are skipped, as they are
    // already frozen.
    savedVelocity = rigidbody->velocity();
    savedAngularVelocity = rigidbody->angularVelocity();
    rigidbody->SetIsKinematic(true);
}

void PropBehavior::OnResume() {
    if (!isActive || isEaten || !rigidbody) return;
    // The body must be dynamic again before the velocities are set, since a kinematic body isn't
    // moved by them.
    rigidbody->SetIsKinematic(false);
    rigidbody->SetVelocity(savedVelocity);
    rigidbody->SetAngularVelocity(savedAngularVelocity);
}

void PropBehavior::ShrinkForMagnet(float scaleFactor, engine::PhysicMaterialPtr lowFrictionMaterial) {
    if (isShrunk || isEaten) return;
    engine::DOScale(transform(), Vector3{scaleFactor, scaleFactor, scaleFactor}, 0.3f);
    if (rigidbody) {
        // Based on the stored original rather than the current mass, so repeated magnets can't
        // compound it: a mass of 2 becomes 20 each time.
        rigidbody->SetMass(originalMass * 10);
        rigidbody->SetDrag(0);
    }
    if (!colliders.empty() && lowFrictionMaterial)
        for (auto& c : colliders)
            if (c) c->SetSharedMaterial(lowFrictionMaterial);
    isShrunk = true;
}

void PropBehavior::ResetScale() {
    // An eaten prop isn't grown back during the short time before it is hidden.
    if (!isShrunk || isEaten) return;
    engine::DOScale(transform(), originalScale, 0.3f);
    if (rigidbody) {
        // Drops the speed gained under the magnet, so the prop doesn't shoot off once its normal
        // mass and drag are back.
        rigidbody->SetVelocity({});
        rigidbody->SetAngularVelocity({});
        rigidbody->SetMass(originalMass);
        rigidbody->SetDrag(originalDrag);
    }
    ClearColliderMaterials();
    isShrunk = false;
}

void PropBehavior::Shrink() {
    float largest = std::max({cachedBoundsSize.x, cachedBoundsSize.y, cachedBoundsSize.z});
    // Makes the largest side 0.9 units: bounds of 3 x 1.5 x 2 give a scale of 0.3 and a size of
    // 0.9 x 0.45 x 0.6. With no renderer or empty bounds the scale is 0, which also avoids
    // dividing by zero.
    float s = meshRenderer && largest > 0 ? 0.9f / largest : 0.0f;
    transform()->SetLocalScale({s, s, s});
}

void PropBehavior::ScalingProp(float scaleValue) { transform()->SetLocalScale({scaleValue, scaleValue, scaleValue}); }

void PropBehavior::ResizeObjForHomeSize(float /*scaleOffset*/) {
    if (rigidbody) {
        rigidbody->SetDrag(-1);
        rigidbody->SetIsKinematic(true);
        rigidbody->SetVelocity({});
        rigidbody->SetAngularVelocity({});
    }
    if (meshRenderer) meshRenderer->receiveShadows = false;
}

}  // namespace game
