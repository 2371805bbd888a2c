/*
 * Runs the shield from the hooks the base class calls. Activation raises the shared
 * `isShieldActive` flag and grows the bubble, each running frame pushes bombs, and deactivation
 * drops the flag at once while the bubble and its sound last until a shrink tween ends. Pause and
 * resume reach the particles and the sound, not the bubble's tweens. The push strength is static,
 * so one value serves every shield.
 */
#include "game/gameplay/powerups/shield_power_up.h"

#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/transform_tweens.h"
#include "game/audio/audio_system.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/hole/player_component.h"
#include "game/gameplay/physics_layers.h"
#include "game/gameplay/props/triggerable_prop.h"

namespace game {

float ShieldPowerUp::pushForce = 100;

namespace {
// Puts the push force back to its start value, undoing whatever `SetPushForce` or `ResetPushForce`
// left in the static.
engine::StaticReset g_reset([] { ShieldPowerUp::pushForce = 100; });
constexpr const char* kVertexFrequency = "_VertexFrequency";

// Looks the visual up on each call instead of taking it as a parameter, because the show sequence
// calls this on completion, when the player, visual or material may be gone; then nothing happens.
void SetFrequency(float value) {
    if (PlayerComponent* visual =
            PlayerBehavior::Player()
                ? PlayerBehavior::Player()->gameObject()->GetComponentInChildren<PlayerComponent>(true)
                : nullptr) {
        if (auto* m = visual->ShieldMaterial()) m->SetFloat(kVertexFrequency, value);
    }
}
}  // namespace

// The cast yields null for a null prop and for a plain `PropBehavior`, so both answer false.
bool ShieldPowerUp::isHazardObject(const PropBehavior* prop) {
    auto* t = dynamic_cast<const TriggerableProp*>(prop);
    return t && t->GetPropType() == PropType::Bomb;
}

void ShieldPowerUp::Start() {
    PowerUpBase::Start();
    playerTransform = transform();
}

void ShieldPowerUp::OnActivate() {
    if (!shieldFx) {
        if (auto* fx = HoleFx()) shieldFx = fx->GetPlayerParticleRef(boosterType);
    }
    if (shieldFx) ParticleFx::Restart(shieldFx.get());
    soundFx = AudioSystem::playEffectGlobal("Hole_Magnet", 1);
    // Default factors leave radius, pull, camera and speed as they are; the call just registers
    // the shield's key, which `OnDeactivate` removes.
    SetHoleFactors(boosterType, {});

    PlayerComponent* visual = HoleVisual();
    engine::GameObject* bubble = visual ? visual->ShieldObject() : nullptr;
    SetFrequency(0);
    if (bubble) {
        // Zeroed before the object is shown, so the bubble can't appear for a moment at the size
        // it had last time.
        bubble->transform()->SetLocalScale(engine::Vector3::zero());
        bubble->SetActive(true);
    }
    PlayerBehavior::State().isShieldActive = true;

    seqShowShield.Kill();
    seqHideShield.Kill();  // a hide still running would hide the new bubble and drop the new sound
    if (bubble) {
        seqShowShield = engine::Sequence::Create()
                            .Append(engine::DOScale(bubble->transform(), 152.0f, 0.3f))
                            .Append(engine::DOScale(bubble->transform(), 140.0f, 0.3f))
                            .OnComplete([] { SetFrequency(2); });
    }
}

void ShieldPowerUp::OnDeactivate() {
    ResetHoleFactors(boosterType);
    PlayerBehavior::State().isShieldActive = false;
    seqHideShield.Kill();
    SetFrequency(0);
    PlayerComponent* visual = HoleVisual();
    engine::Ref<engine::GameObject> bubble = visual ? visual->ShieldObject() : nullptr;
    // Deactivation disables this component while the shrink still runs, so the callback holds
    // references it can test 0.3 s later instead of a raw `this`.
    engine::Ref<ShieldPowerUp> self = this;
    auto finish = [bubble, self] {
        if (bubble) bubble->SetActive(false);
        if (self && self->soundFx) {
            PauseSound(self->soundFx.get());
            engine::Destroy(self->soundFx.get());
            self->soundFx = {};
        }
    };
    // Without a bubble there is no tween to wait for, so the sound is cleaned up right away.
    if (!bubble) {
        finish();
        return;
    }
    seqHideShield =
        engine::Sequence::Create().Append(engine::DOScale(bubble->transform(), 0.0f, 0.3f)).OnComplete(finish);
}

void ShieldPowerUp::PauseEffect() {
    ParticleFx::PauseIfPlaying(shieldFx.get());
    PauseSound(soundFx.get());
}

void ShieldPowerUp::ResumeEffect() {
    ParticleFx::PlayIfPaused(shieldFx.get());
    ResumeSound(soundFx.get());
}

void ShieldPowerUp::ClearEffect() {
    if (shieldFx) ParticleFx::StopWithChildren(shieldFx.get(), true);
    if (soundFx) {
        engine::Destroy(soundFx.get());
        // Emptied so that a hide sequence finishing later finds no sound and skips its own
        // cleanup.
        soundFx = {};
    }
}

void ShieldPowerUp::PushAwayBombs() {
    const engine::Vector3 centre = playerTransform ? playerTransform->position() : PlayerBehavior::Position();
    for (engine::Collider* c : engine::Physics::OverlapSphere(centre, kPushRadius, MaskOf(PhysicsLayers::kProp))) {
        auto* prop = c->gameObject()->GetComponentInParent<PropBehavior>();
        if (!prop || !isHazardObject(prop) || prop->gameObject()->tag != "Bomb") continue;
        engine::Rigidbody* body = c->attachedRigidbody();
        if (!body) continue;
        const engine::Vector3 offset = c->transform()->position() - centre;
        const engine::Vector3 direction = offset.magnitude() <= 1e-5f ? engine::Vector3::zero() : offset.normalized();
        // `VelocityChange` ignores the bomb's mass. With a 0.02 s physics step a force of 100 adds
        // 2 units per second on each call, and 35 adds 0.7.
        body->AddForce(direction * pushForce * engine::Time::fixedDeltaTime, engine::ForceMode::VelocityChange);
    }
}

}  // namespace game
