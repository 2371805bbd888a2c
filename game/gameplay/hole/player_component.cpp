/*
 * Keeps the hole's visual in step with `PlayerBehavior` along two paths. Radius events go straight
 * to `OnRadiusChanged`, while `LateUpdate` polls the other fields through `SyncFromHole`. The
 * `synced*` members remember what was last applied, so the bar tween and the stage text are
 * touched only on a difference. `Init` has to run for the radius path to exist; the polling works
 * without it. Widget references are optional and tested before use.
 */
#include "game/gameplay/hole/player_component.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/gameplay/hole/hole_size_upgrade.h"
#include "game/gameplay/hole/player_behavior.h"

namespace game {

void PlayerComponent::Init(HoleSizeUpgrade* upgrade) {
    _holeSizeUpgrade = upgrade;
    // A second `Init` may swap the upgrade but must not subscribe again: `radiusToken_` holds one
    // token, so the earlier subscription could no longer be removed.
    if (!subscribed_) {
        radiusToken_ = PlayerBehavior::OnRadiusChanged.Subscribe([this](float r) { OnRadiusChanged(r); });
        subscribed_ = true;
    }
    OnRadiusChanged(PlayerBehavior::EffectiveRadius());
    // The radius call above has just deactivated the arrow, so this lookup has to work on an
    // inactive object.
    if (directionArrow && !arrowRenderer)
        arrowRenderer = directionArrow->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (shieldObject && !shieldCollider)
        shieldCollider = shieldObject->GetComponentInChildren<engine::SphereCollider>(true);
}

// The radius handler and the punch's completion callback both capture `this`, so neither may
// outlive the component.
void PlayerComponent::OnDestroy() {
    if (subscribed_) PlayerBehavior::OnRadiusChanged.Unsubscribe(radiusToken_);
    subscribed_ = false;
    energyTween_.Kill();
    punchTween_.Kill();
}

void PlayerComponent::LateUpdate() { SyncFromHole(); }

void PlayerComponent::SyncFromHole() {
    PlayerBehavior* hole = PlayerBehavior::Player();
    if (!hole) return;
    // Covers a visual whose `Init` received no upgrade; without one the bar holder stays at scale
    // 1.
    if (!_holeSizeUpgrade && hole->holeSizeUpgrade) _holeSizeUpgrade = hole->holeSizeUpgrade.get();
    // Compares with the last target, not with the bar's moving value, so a running tween is not
    // restarted each frame. The initial -1 makes a first value in 0..1 count as a change.
    if (hole->energyBarValue != syncedEnergy_) {
        syncedEnergy_ = hole->energyBarValue;
        SetEnergy(syncedEnergy_);
    }
    if (IsEnergyActive() != hole->energyBarShown) SetIsEnergyActive(hole->energyBarShown);
    // Applied each frame without a remembered copy, so the hole's fields override whatever
    // `OnRadiusChanged` or `UpdateDirectionArrow` left behind.
    if (directionArrow) {
        directionArrow->gameObject()->SetActive(hole->directionArrowShown);
        if (hole->directionArrowShown)
            directionArrow->SetLocalRotation(engine::Quaternion::Euler(0, 0, hole->directionArrowAngle));
    }
    const bool normal = !hole->boosterLook;
    if (normal != normalLook_) SetHoleMaterial(normal);
    // `CanExpand` is compared too, because the text can turn to "Max" while the stage number stays
    // the same.
    if (hole->ShowingEnergyLevel() != syncedStage_ || hole->CanExpand() != syncedCanExpand_) {
        // Must come before `syncedStage_` is overwritten. Going from 2 to 3 plays the effect; 2 to
        // 4 or 3 to 1 does not, and the initial -1 keeps the first sync silent.
        if (syncedStage_ >= 0 && hole->ShowingEnergyLevel() == syncedStage_ + 1) PlayLevelUpFx();
        syncedStage_ = hole->ShowingEnergyLevel();
        syncedCanExpand_ = hole->CanExpand();
        if (txtHoleSize) txtHoleSize->SetText(syncedCanExpand_ ? "Size " + std::to_string(syncedStage_) : "Max");
        // The bar size index is one below the displayed stage: "Size 3" looks up index 2.
        AdjustProgressBarSize(syncedStage_ - 1);
    }
}

// Leaves `syncedStage_` alone on purpose of order: the next `SyncFromHole` still sees the stage
// step and can play the level-up effect. With no hole present, the stage falls back to 1 and the
// bar index to 0.
void PlayerComponent::OnRadiusChanged(float value) {
    const float s = 0.98f * value;
    transform()->SetLocalScale({s, s, s});
    PlayerBehavior* hole = PlayerBehavior::Player();
    const bool canExpand = hole && hole->CanExpand();
    const int stage = hole ? hole->ShowingEnergyLevel() : 1;
    if (txtHoleSize) txtHoleSize->SetText(canExpand ? "Size " + std::to_string(stage) : std::string("Max"));
    if (directionArrow) directionArrow->gameObject()->SetActive(false);
    AdjustProgressBarSize(stage - 1);
}

void PlayerComponent::AdjustProgressBarSize(int level) {
    if (!canvasProgressRT) return;
    const float s = _holeSizeUpgrade ? _holeSizeUpgrade->GetProgressBarSize(level) : 1.0f;
    canvasProgressRT->SetLocalScale({s, s, s});
}

float PlayerComponent::Energy() const { return energyFill ? energyFill->value() : 0; }

void PlayerComponent::SetEnergy(float value) {
    if (!energyFill) return;
    // Two live tweens would both write the bar. As the getter reads the current value, a bar
    // stopped at 0.4 on its way to 0.5 continues from 0.4.
    energyTween_.Kill();
    // The closures hold their own reference and test it at every step, so they do not depend on
    // this component's fields.
    engine::Ref<engine::ProceduralProgressBar> bar = energyFill;
    energyTween_ = engine::Tweens::To([bar] { return bar ? bar->value() : 0.0f; },
                                      [bar](float v) {
                                          if (bar) bar->SetValue(v);
                                      },
                                      value, 0.15f)
                       .SetTarget(energyFill.get());
}

bool PlayerComponent::IsEnergyActive() const { return energyFill && energyFill->gameObject()->activeSelf(); }

void PlayerComponent::SetIsEnergyActive(bool active) {
    if (energyFill) energyFill->gameObject()->SetActive(active);
}

void PlayerComponent::UpdateDirectionArrow(engine::Vector3 direction) {
    if (!directionArrow) return;
    // The limit applies to the squared length, so directions shorter than 0.1 on the ground hide
    // the arrow; y is ignored.
    if (direction.x * direction.x + direction.z * direction.z < 0.01f) {
        directionArrow->gameObject()->SetActive(false);
        return;
    }
    directionArrow->gameObject()->SetActive(true);
    // Negating z turns a ground direction into a roll about the arrow's z axis: (x 1, z 0) gives 0
    // degrees, (0, 1) gives -90 and (0, -1) gives 90.
    const float degrees = std::atan2(-direction.z, direction.x) * engine::Mathf::Rad2Deg;
    directionArrow->SetLocalRotation(engine::Quaternion::Euler(0, 0, degrees));
}

void PlayerComponent::SetHoleMaterial(bool isNormal) {
    // Recorded even when meshes or materials are absent, so `SyncFromHole` does not ask for the
    // same switch again next frame.
    normalLook_ = isNormal;
    if (holeEntrancedMesh) {
        // An unassigned material leaves the mesh with the one it has.
        if (auto m = isNormal ? holeNormalMaterial : holeBoosterMaterial) holeEntrancedMesh->SetSharedMaterial(m);
    }
    if (barrierIMG) barrierIMG->color = isNormal ? normalBarrierColor : boosterBarrierColor;
    if (voidMesh) {
        if (auto m = isNormal ? voidNormalMaterial : voidBoosterMaterial) voidMesh->SetSharedMaterial(m);
    }
    ChangeProgressBarState(isNormal ? normalPropressUI : boosterPropressUI);
}

void PlayerComponent::ChangeProgressBarState(const PlayerProgressUIValue& look) {
    if (energyFill) {
        energyFill->innerTexture = look.ProgressBarInnerT2D;
        energyFill->backgroundColor = look.BgColor;
        energyFill->borderColor = look.BorderColor;
    }
    if (arrowRenderer) arrowRenderer->sprite = look.ArrowT2D;
}

void PlayerComponent::ResetMeshSize() {
    if (defaultTransformComponent) defaultTransformComponent->SetLocalScale(_defaultScale);
}

void PlayerComponent::ResetMeshRotation() {
    if (boxTransformComponent) boxTransformComponent->SetLocalRotation(engine::Quaternion::identity());
}

void PlayerComponent::ToggleMagnetTrigger(bool enable) {
    if (_magnetCollider) _magnetCollider->gameObject()->SetActive(enable);
}

void PlayerComponent::PlayLevelUpFx() {
    if (defaultTransformComponent) {
        // Finishes a punch still in progress, so that the new one does not take a half-way scale
        // as its base.
        engine::Tweens::Complete(defaultTransformComponent.get());
        punchTween_ = engine::DOPunchScale(defaultTransformComponent.get(), {0.4f, 0.6f, 0.4f}, 0.8f, 2, 0.225f)
                          .OnComplete([this] { ResetMeshSize(); });
    }
    if (playerFxComponent && playerFxComponent->levelUpFx) playerFxComponent->levelUpFx->Play();
}

}  // namespace game
