/*
 * Searches the prop layer around the hole each running frame, shrinks props it has not met yet,
 * then wakes, pulls or slows them. The shrunkProps list lives on between frames: it prevents a
 * second shrink and shows which props have left the sphere and need their scale back. What
 * activation changes on the hole, its magnet trigger and the shield's push force is undone at the
 * end.
 */
#include "game/gameplay/powerups/magnet_power_up.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_system.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/hole/player_component.h"
#include "game/gameplay/physics_layers.h"
#include "game/gameplay/powerups/shield_power_up.h"
#include "game/gameplay/props/triggerable_prop.h"

namespace game {

void MagnetPowerUp::Start() {
    PowerUpBase::Start();
    playerTransform = transform();
}

// Falls back to the hole's shared position as long as Start has not stored a transform.
engine::Vector3 MagnetPowerUp::Centre() const {
    return playerTransform ? playerTransform->position() : PlayerBehavior::Position();
}

bool MagnetPowerUp::IsShrunk(const PropBehavior* prop) const {
    return std::any_of(shrunkProps.begin(), shrunkProps.end(), [prop](const auto& p) { return p.get() == prop; });
}

void MagnetPowerUp::OnActivate() {
    notSuckingBoom = FirebaseRemoteConfigMgr::magnetNoBoom;
    // Looked up once and then reused by later activations.
    if (!magnetFx) {
        if (auto* fx = HoleFx()) magnetFx = fx->GetPlayerParticleRef(_boosterType);
    }
    if (magnetFx) ParticleFx::Restart(magnetFx.get());
    if (auto* visual = HoleVisual()) visual->ToggleMagnetTrigger(true);
    // With the default speed of 5 the push force becomes 93.
    ShieldPowerUp::SetPushForce(attractionSpeed + 88);
    soundFx = AudioSystem::playEffectGlobal("Hole_Magnet", 1);
    SetHoleFactors(_boosterType, {.detectFactor = magnetRadiusMultiply});
}

void MagnetPowerUp::PowerUpEffect() {
    const engine::Vector3 centre = Centre();
    const float radius = PlayerBehavior::EffectiveRadius() * magnetRadiusMultiply;
    // A frame of 0.02 s gives 0.005, so a speed of 4 drops to 3.98. The clamp keeps a very long
    // frame from reversing the velocity.
    const float damping = engine::Mathf::Clamp01(engine::Time::deltaTime * 0.25f);
    std::vector<PropBehavior*> inRange;
    for (engine::Collider* c : engine::Physics::OverlapSphere(centre, radius, MaskOf(PhysicsLayers::kProp))) {
        auto* prop = c->gameObject()->GetComponentInParent<PropBehavior>();
        if (!prop || prop->IsEaten()) continue;
        if (notSuckingBoom && ShieldPowerUp::isHazardObject(prop)) continue;
        // A prop with several colliders turns up several times but is listed once. It is listed
        // before the checks that skip the pull, so a prop at the centre or just woken still counts
        // as inside and stays shrunk.
        if (std::find(inRange.begin(), inRange.end(), prop) == inRange.end()) inRange.push_back(prop);
        if (!IsShrunk(prop)) {
            prop->ShrinkForMagnet(shrinkSize, lowFrictionMaterial);
            shrunkProps.emplace_back(prop);
        }
        engine::Vector3 toHole = centre - prop->transform()->position();
        // Drops the height difference, so the pull acts along the ground and leaves vertical
        // motion alone.
        toHole.y = 0;
        const float d = toHole.magnitude();
        // Also keeps the division by d below away from zero.
        if (d < 0.1f) continue;
        if (!prop->IsActive()) {
            prop->ActivateProp();
            continue;
        }
        engine::Rigidbody* body = prop->Body();
        if (!body) continue;
        if (d > PlayerBehavior::State().baseRadius) {
            body->AddForce(toHole / d * attractionSpeed, engine::ForceMode::Acceleration);
        } else {
            const engine::Vector3 v = body->velocity();
            body->SetVelocity(v + (engine::Vector3::zero() - v) * damping);
        }
    }
    // Erasing returns the next iterator, so the loop advances by itself just when an entry stays.
    // Eaten props stay listed without getting their scale back; entries whose prop is gone are
    // dropped.
    for (auto it = shrunkProps.begin(); it != shrunkProps.end();) {
        PropBehavior* p = it->get();
        if (!p) {
            it = shrunkProps.erase(it);
            continue;
        }
        if (!p->IsEaten() && std::find(inRange.begin(), inRange.end(), p) == inRange.end()) {
            p->ResetScale();
            it = shrunkProps.erase(it);
        } else {
            ++it;
        }
    }
}

void MagnetPowerUp::OnDeactivate() {
    ResetHoleFactors(_boosterType);
    for (auto& p : shrunkProps)
        if (p && !p->IsEaten()) p->ResetScale();
    // The field is emptied at once and the copy goes to the delayed call. A ClearEffect that
    // follows directly, as on the Null state, therefore finds no sound to destroy and does not cut
    // the delay short.
    engine::Ref<engine::GameObject> sound = soundFx;
    soundFx = {};
    engine::Tweens::DelayedCall(
        kSoundStopDelay,
        [sound] {
            // The object may have been destroyed during the delay.
            if (!sound) return;
            PauseSound(sound.get());
            engine::Destroy(sound.get());
        },
        true);
    shrunkProps.clear();
    ShieldPowerUp::ResetPushForce();
    if (auto* visual = HoleVisual()) visual->ToggleMagnetTrigger(false);
}

void MagnetPowerUp::PauseEffect() {
    ParticleFx::PauseIfPlaying(magnetFx.get());
    PauseSound(soundFx.get());
}

void MagnetPowerUp::ResumeEffect() {
    ParticleFx::PlayIfPaused(magnetFx.get());
    if (soundFx) engine::Destroy(soundFx.get());
    soundFx = AudioSystem::playEffectGlobal("Hole_Magnet", 1);
    ResumeSound(soundFx.get());
}

void MagnetPowerUp::ClearEffect() {
    if (magnetFx) ParticleFx::StopWithChildren(magnetFx.get(), true);
    if (soundFx) {
        engine::Destroy(soundFx.get());
        soundFx = {};
    }
}

}  // namespace game
