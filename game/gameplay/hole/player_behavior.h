#pragma once
// The player's hole: steering from the active control, the wall push-out, growth in stages from score events, the
// reset at each level load, and the power-up factors combined into the radius and camera values.
//
// Contract (choices made here):
// - Movement reads the template's active control (the joystick registers itself there); only the input's direction
//   counts, never its size, and the hole moves at the stage's `maxSpeed` rotated by the game camera's yaw. Speed
//   additions and dizziness are kept but change nothing in the movement.
// - Walls: at most 3 wall colliders (the wall layer) per frame, pushed out in the order the query returns them.
// - Growth: at most one stage per positive score change; the surplus carries over to the next change.
// - Visual state (energy bar fill and visibility, direction arrow) is kept in plain fields for the hole's visual.
// - `wakeTrigger` (optional, scene set-up): a trigger in the wake layer that follows the effective radius plus
//   `wakeMargin`, so props near the rim wake before they tip over it. The hole's object needs a (kinematic) body
//   for the trigger to meet sleeping props; `CreateDefault` builds that set-up.
#include <map>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/physics/collider.h"
#include "engine/scene/camera.h"
#include "engine/template/player_upgrade_stat.h"
#include "engine/tween/tween.h"
#include "game/data/booster_type.h"
#include "game/gameplay/hole/hole_size_upgrade.h"
#include "game/gameplay/powerups/power_up_base.h"
#include "game/gameplay/powerups/power_up_factors.h"
#include "game/gameplay/props/prop_type.h"

namespace game {

class PlayerComponent;
class PropBehavior;

// The hole's static state: one hole per game; back to these values when the engine resets.
struct HoleState {
    float baseRadius = 5;              // the stage's radius, before power-ups
    float powerUpMultiplier = 1;       // product of the active power-ups' range factors
    float detectRadiusMultiplier = 1;  // product of their detect factors
    float baseCamOffset = 1;           // the stage's follow-camera offset multiplier
    float powerUpCamOffset = 1;        // product of the power-ups' camera factors
    bool isImmune = false;             // the immune power-up runs: hazards do nothing
    bool isShieldActive = false;       // the shield runs: hazards do nothing
    bool isDizzy = false;              // the dizzy hazard runs
};

class PlayerBehavior : public engine::Component {
  public:
    // Seconds a power-up started from the hole runs (0: the power-up's own duration).
    static constexpr float kMagnetSeconds = 10;
    static constexpr float kHintSeconds = 15;
    static constexpr float kGrowthSeconds = 10;
    static constexpr float kShieldSeconds = 15;
    // Wall colliders pushed out per frame at most.
    static constexpr int kMaxWallHits = 3;

    // --- static state (one hole per game) ---
    static inline engine::Ref<PlayerBehavior> instance;
    static inline engine::Event<float> OnRadiusChanged;
    static HoleState& State();

    static float EffectiveRadius() { return State().baseRadius * State().powerUpMultiplier; }
    static float EffectiveRadiusSqr() { return EffectiveRadius() * EffectiveRadius() * State().detectRadiusMultiplier; }
    // The hole's world position (the origin without a hole).
    static engine::Vector3 Position();
    // Sets the base radius and raises OnRadiusChanged with the effective radius.
    static void SetBaseRadius(float value);
    static float BaseRadius() { return State().baseRadius; }
    static PlayerBehavior* Player() { return instance.get(); }
    // The hole as the game builds it, the one builder of the game, the tests and the benchmarks: an object "Hole"
    // with a kinematic body, the wake trigger ("WakeTrigger", wake layer) and the opening drawn in the ground
    // ("Ground Opening"). The camera and the power-ups are the caller's parts.
    static PlayerBehavior* CreateDefault(engine::Transform* parent = nullptr);

    // --- scene set-up ---
    // Power-up components on the hole (set in the scene; disabled at start).
    engine::Ref<PowerUpBase> magnetPowerUp, hintPowerUp, growthPowerUp, speedBoostPU, magnifyingGlassPU, immunePU,
        blindHazard, dizzyHazard, shieldPowerUp;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::SphereCollider> wakeTrigger;
    float wakeMargin = 1.5f;
    // Template path of the hole's visual (`PlayerComponent`), spawned as the hole's child.
    std::string currentPlayerComponent = "Gameplay/HoleVisual";
    // The growth ladder and the gravity per stage (from the upgrades controller at `Init`).
    std::shared_ptr<HoleSizeUpgrade> holeSizeUpgrade;
    std::shared_ptr<engine::PlayerUpgradeStat> playerUpgradeStat;

    // --- display state, written by the hole and read by its visual ---
    bool energyBarShown = false;
    float energyBarValue = 0;
    bool directionArrowShown = false;
    float directionArrowAngle = 0;
    bool boosterLook = false;  // the visual's booster look while any power-up factor is set

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // Once, after the level behaviour exists: stage values, spawn position, growth ladder.
    void Init();
    // At every level load: back to the first stage.
    void ResetPlayer(bool completely);
    // Spawns the visual from `currentPlayerComponent` under the hole (position zero, no rotation, scale one),
    // initialised with the hole-size upgrade and an empty energy bar; null when the template is missing.
    PlayerComponent* SpawnVisual();
    // Replaces the visual with a new one from the template (a new skin); the energy bar shows exactly when a next
    // stage exists.
    void SwapGraphics(int tab, int product);
    // Adds score toward the next stage; grows one stage when the cost is reached.
    void TryExpandHole(int difference, bool requireActiveGame);
    // The hole-size upgrade changed level (isReset: back to the first stage).
    void OnRadiusChangedCallback(bool isReset);
    // Tweens the base radius to the target (raising OnRadiusChanged at each step).
    engine::Tween DoRadius(float targetRadius, float time);
    // The follow camera's multiplier to baseCamOffset x powerUpCamOffset.
    void UpdateCameraOffset(float duration, engine::Ease ease);
    // Registers (or replaces) one power-up's factors and recombines them.
    void SetPowerUpValue(PowerUpKey key, const PowerUpFactors& factors);
    void ResetPowerUpValue(PowerUpKey key);

    void ActivateMagnetPowerUp() { ActivatePowerUp(magnetPowerUp.get(), kMagnetSeconds); }
    void ActivateHintPowerUp() { ActivatePowerUp(hintPowerUp.get(), kHintSeconds); }
    void ActivateGrowthPowerUp() { ActivatePowerUp(growthPowerUp.get(), kGrowthSeconds); }
    void ActivateShield() { ActivatePowerUp(shieldPowerUp.get(), kShieldSeconds); }
    void ActivateSpeedBoostPowerUp() { ActivatePowerUp(speedBoostPU.get(), 0); }
    void ActivateMagnifyingGlassPU() { ActivatePowerUp(magnifyingGlassPU.get(), 0); }
    void ActivateHazardBlind() { ActivatePowerUp(blindHazard.get(), 0); }
    void ActivateHazardDizzy() { ActivatePowerUp(dizzyHazard.get(), 0); }
    void ActivateImmunePU() { ActivatePowerUp(immunePU.get(), 0); }

    // The spawned visual, or null.
    PlayerComponent* CurrentPlayerComponent() const { return visual_.get(); }
    // A next stage exists.
    bool CanExpand() const { return canExpand; }
    // The stage shown to the player ("Size N", 1-based), which is also the ladder index of the next stage.
    int ShowingEnergyLevel() const { return nextEnergyStage; }
    float CurrentExp() const { return collectedCost; }
    // Score still to collect for the next stage.
    float ExpandCost() const { return expandCost; }
    // Half the price of the stage at nextEnergyStage (`FirstStageCost`), -1 without one.
    int GetExpNeededToLevel() const;
    float MaxSpeed() const { return maxSpeed; }
    float PowerUpSpeedAddition() const { return powerUpSpeedAddition; }
    const std::map<PowerUpKey, PowerUpFactors>& ActivePowerUps() const { return activePowerUps; }

    static void DisablePlayerPhysics() {}
    static void EnablePlayerPhysics() {}
    // Tweens the hole to the spawn point and the radius to 2, in 1 s each.
    void MoveToStart();
    // Pulls a prop toward a point 3 below the hole with the stage's gravity (wakes a sleeping one instead).
    void PullObjectInRange(engine::Collider* other);
    float DistanceSqr(const engine::Transform* t) const;
    float DistanceSqrXZ(const engine::Transform* t) const;

    // The movement step of one frame from `input` (x, 0, z), with the wall push-out; answers the new position.
    engine::Vector3 ComputeMove(engine::Vector3 input, float dt);

    // The cost of a stage reached by a level's start or reset: the whole-number half of its price, the figure
    // `GetExpNeededToLevel` shows the player.
    static float FirstStageCost(int price) { return static_cast<float>(price / 2); }
    // The cost of the stage after a level-up: the exact half, so an odd price costs half a point more than at the
    // start. Levels were tuned on both; keep them apart.
    static float NextStageCost(int price) { return static_cast<float>(price) * 0.5f; }

  private:
    void ActivatePowerUp(PowerUpBase* powerUp, float duration);
    void Recombine();
    void SetGravityForStage(int stage);
    void SetUpExpansion();
    void FollowRadius(float radius);
    engine::EventToken scoreToken_ = 0, forceScoreToken_ = 0, radiusToken_ = 0, upgradedToken_ = 0;
    engine::Ref<PlayerComponent> visual_;
    bool canExpand = false;   // a next stage exists
    int nextEnergyStage = 0;  // the stage shown to the player (1-based), the next one's index
    std::map<PowerUpKey, PowerUpFactors> activePowerUps;
    float maxSpeed = 0;
    float powerUpSpeedAddition = 0;
    engine::Tween radiusCase;
    float expandCost = 0;
    float collectedCost = 0;
    std::array<engine::Collider*, kMaxWallHits> wallHitsBuffer{};
};

}  // namespace game
