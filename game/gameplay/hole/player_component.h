#pragma once
// The hole's look: a visual object spawned under the hole. It scales with the effective radius, shows the stage
// ("Size {0}" or "Max") and the energy bar toward the next stage, points the steering arrow, switches between the
// normal and the booster look, and carries the shield bubble and the magnet trigger that power-ups switch on.
//
// Contract:
// - `Init` subscribes to the hole's radius event (until destroyed) and applies the current effective radius.
// - A radius change: uniform scale 0.98 x radius; the stage text; arrow hidden; the bar holder scaled for the stage
//   (`HoleSizeUpgrade::GetProgressBarSize`, 1 for a stage without an entry).
// - Setting `Energy` tweens the bar from wherever it stands to the new value in 0.15 s (a running tween is
//   replaced).
// - `PlayLevelUpFx`: completes a running tween of the visual root, punches its scale by (0.4, 0.6, 0.4) over 0.8 s
//   (vibrato 2, elasticity 0.225), restores the rest scale when the punch ends and plays the level-up particles.
// - The hole keeps its bar, arrow and power-up state in plain fields; after each frame's movement the visual follows
//   them: the bar's value (tweened) and visibility, the steering arrow, the booster look while any power-up entry
//   is active, the stage text, and the level-up effect when the stage index rises by one.
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "engine/scene/material.h"
#include "engine/scene/renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/gameplay/hole/player_fx_component.h"
#include "game/gameplay/level/player_progress_ui_value.h"

namespace game {

class HoleSizeUpgrade;

class PlayerComponent : public engine::Component {
  public:
    engine::Ref<engine::Transform> defaultTransformComponent;  // visual root, punched at level-up
    engine::Ref<engine::Transform> boxTransformComponent;      // inner part whose rotation is reset per level
    engine::Ref<engine::Renderer> holeEntrancedMesh;           // the rim
    engine::Ref<engine::Renderer> voidMesh;                    // the inside
    engine::MaterialPtr holeNormalMaterial, holeBoosterMaterial;
    engine::MaterialPtr voidNormalMaterial, voidBoosterMaterial;
    engine::Ref<engine::ProceduralProgressBar> energyFill;   // the energy bar
    engine::Ref<game::PlayerFxComponent> playerFxComponent;  // particles of the hole
    engine::Ref<engine::Text> txtHoleSize;                   // "Size {0}" or "Max"
    engine::Ref<engine::Transform> canvasProgressRT;         // the bar holder, scaled per stage
    engine::Ref<engine::Image> barrierIMG;                   // ring image
    engine::Color normalBarrierColor = engine::Color::white();
    engine::Color boosterBarrierColor{1, 0.8f, 0.2f, 1};
    engine::Ref<engine::RectTransform> directionArrow;  // steering arrow
    engine::Ref<engine::SpriteRenderer> arrowRenderer;  // found among the arrow's children at init
    PlayerProgressUIValue normalPropressUI;
    PlayerProgressUIValue boosterPropressUI;
    engine::Ref<engine::GameObject> shieldObject;  // the shield bubble
    engine::MaterialPtr shieldMaterial;            // carries "_VertexFrequency"
    engine::Ref<engine::SphereCollider> shieldCollider;
    engine::Ref<engine::Collider> _magnetCollider;  // trigger on during the magnet
    engine::Vector3 _defaultScale{1, 1, 1};         // the visual root's rest scale
    HoleSizeUpgrade* _holeSizeUpgrade = nullptr;

    // Stores the upgrade, follows the hole's radius and finds the arrow renderer and the shield collider.
    void Init(HoleSizeUpgrade* upgrade);
    void OnDestroy() override;
    // Follows the hole's state (see the contract).
    void LateUpdate() override;
    // Applies a new effective radius (scale, stage text, bar size; arrow hidden).
    void OnRadiusChanged(float value);
    // Scales the bar holder for a stage index.
    void AdjustProgressBarSize(int level);
    // The bar's value 0..1; setting tweens it there in 0.15 s.
    float Energy() const;
    void SetEnergy(float value);
    // Whether the bar is shown.
    bool IsEnergyActive() const;
    void SetIsEnergyActive(bool active);
    // Points the arrow along a ground direction (x, z); hides it for a near-zero direction.
    void UpdateDirectionArrow(engine::Vector3 direction);
    // The normal or the booster look.
    void SetHoleMaterial(bool isNormal);
    bool isNormalLook() const { return normalLook_; }
    void ChangeProgressBarState(const PlayerProgressUIValue& look);
    void ResetMeshSize();
    void ResetMeshRotation();
    void ToggleMagnetTrigger(bool enable);
    // The level-up punch and particles.
    void PlayLevelUpFx();

    engine::GameObject* ShieldObject() const { return shieldObject.get(); }
    engine::Material* ShieldMaterial() const { return shieldMaterial.get(); }
    engine::SphereCollider* ShieldCollider() const { return shieldCollider.get(); }
    engine::Transform* VisualTransform() const { return defaultTransformComponent.get(); }
    game::PlayerFxComponent* PlayerFxComponent() const { return playerFxComponent.get(); }

  private:
    void SyncFromHole();
    engine::EventToken radiusToken_ = 0;
    float syncedEnergy_ = -1;
    int syncedStage_ = -1;
    bool syncedCanExpand_ = false;
    bool subscribed_ = false;
    bool normalLook_ = true;
    engine::Tween energyTween_;
    engine::Tween punchTween_;
};

}  // namespace game
