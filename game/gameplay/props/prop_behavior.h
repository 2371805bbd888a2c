#pragma once
// A prop of the level: placed where its placement says, asleep (kinematic) until woken, simulated as a rigid body
// once woken, back to sleep when at rest, and reported eaten when it reaches the eating volume below the ground.
//
// Contract (the rules; trajectories are the physics engine's):
// - Wake: a collider in the wake layer wakes an uneaten, sleeping prop only while play is active; a holder that
//   is not an obstacle wakes the props resting on it when asked (`CheckPropActivationRule`).
// - Eat: a collider in the eating layer eats an uneaten prop whether or not play is active; the callback runs
//   and `IsEaten` is set before the routine first waits, so it runs once; 0.25 s later the object is deactivated.
// - Sleep: a woken prop is simulated for at least 2 s; after that, 0.25 s below 0.05 in both speeds puts it back to
//   sleep (kinematic). Decided: "asleep" is the kinematic state, so a body the physics engine parks at rest still
//   counts as resting and goes back to sleep on time.
// - Pause saves the motion of an active, uneaten prop and freezes it (kinematic); resume restores it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physic_material.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/renderer.h"
#include "game/gameplay/level/level.h"

namespace game {

class PropBehavior;
// Callback taking the eaten prop.
using PropBehaviorDelegate = std::function<void(PropBehavior*)>;

class PropBehavior : public engine::Cloneable<PropBehavior> {
  public:
    static constexpr float kMinAwakeTime = 2.0f;
    static constexpr float kRestTime = 0.25f;
    static constexpr float kRestSpeed = 0.05f;

    game::Prop prop;
    std::shared_ptr<PropPlacement> Data;
    engine::Ref<engine::Rigidbody> rigidbody;
    std::vector<engine::Ref<engine::Collider>> colliders;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    bool isActive = false;
    bool isEaten = false;
    bool isHolder = false;
    bool isObstacles = false;
    PropBehaviorDelegate OnEatenCallback;
    engine::Vector3 originalScale{1, 1, 1};
    float originalMass = 1;
    float originalDrag = 0;
    bool isShrunk = false;
    engine::Vector3 cachedBoundsSize;
    float awakeDuration = 0;
    float stayAtSlowSpeedDuration = 0;
    float vel = 0;
    float angularVel = 0;
    bool isTriggered = false;
    engine::Vector3 savedVelocity;
    engine::Vector3 savedAngularVelocity;

    PropBehavior() = default;
    PropBehavior(const PropBehavior& o);

    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // Stores the definition and placement, remembers mass, drag and bounds, and places the prop asleep.
    void Init(const game::Prop& definition, const PropPlacement& data, bool automaticCheckingPhysics);
    // Back to the placement: position, rotation, scale, no materials, asleep, not eaten.
    void ResetTransform();
    // A holder that is not an obstacle wakes the props resting on it.
    virtual void CheckPropActivationRule();
    // Wakes the non-holder, non-obstacle sleeping props around the top of this one.
    void ActivateNearbyProps();
    // Wakes this prop (dynamic body).
    void ActivateProp();
    void SetOnEatenCallback(PropBehaviorDelegate callback) { OnEatenCallback = std::move(callback); }
    // The eaten routine: callback, eaten flag, haptic, 0.25 s, then deactivation.
    virtual engine::Routine EatenCoroutine();
    virtual void OnPause();
    virtual void OnResume();
    // Shrinks for the magnet: heavier, no drag, low-friction colliders.
    void ShrinkForMagnet(float scaleFactor, engine::PhysicMaterialPtr lowFrictionMaterial);
    // Undoes `ShrinkForMagnet`.
    void ResetScale();
    // Scales the prop to fit 0.9 units along its largest side.
    void Shrink();
    void ScalingProp(float scaleValue);
    // Makes the prop a still display object.
    void ResizeObjForHomeSize(float scaleOffset);

    const game::Prop& GetProp() const { return prop; }
    const PropPlacement* GetData() const { return Data.get(); }
    engine::Rigidbody* Body() const { return rigidbody.get(); }
    const std::vector<engine::Ref<engine::Collider>>& Colliders() const { return colliders; }
    bool IsActive() const { return isActive; }
    bool IsEaten() const { return isEaten; }
    bool IsHolder() const { return isHolder; }
    bool IsObstacles() const { return isObstacles; }
    engine::MeshRenderer* Renderer() const { return meshRenderer.get(); }

  private:
    void ResolveParts();
    void ClearColliderMaterials();
    engine::EventToken pauseToken_ = 0, resumeToken_ = 0;
    bool subscribed_ = false;
};

// A prop with no behaviour of its own (pulled props carry it).
class PropPuller : public engine::Cloneable<PropPuller> {};

}  // namespace game
