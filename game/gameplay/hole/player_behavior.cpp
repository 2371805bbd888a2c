/*
 * Runs the hole through a level: score events feed its growth, and each active frame moves it and
 * pushes it out of walls. The radius is shared static state, a base value times the product of the
 * power-up factors, and `SetBaseRadius` and `Recombine` announce changes so that the wake trigger
 * follows. Growth, gravity and the pull on props share the ladder index `nextEnergyStage`, which
 * `SetUpExpansion` takes from the upgrade. `Init` has to come first, because growth and reset
 * return early until the upgrade is bound.
 */
#include "game/gameplay/hole/player_behavior.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/routine.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/primitives.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/renderer.h"
#include "engine/template/camera_controller.h"
#include "engine/template/control_input.h"
#include "engine/template/upgrades_controller.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_system.h"
#include "game/gameplay/ground/ground_opening.h"
#include "game/gameplay/hole/player_component.h"
#include "game/gameplay/level/level_behavior.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/level/score_controller.h"
#include "game/gameplay/physics_layers.h"
#include "game/gameplay/props/prop_behavior.h"

namespace game {

using engine::Vector3;

namespace {
constexpr float kResetRadiusSeconds = 0.6f;      // back to the first stage's radius at a level load
constexpr float kSpawnMoveSeconds = 0.2f;        // back to the spawn point after an upgrade
constexpr float kMoveToStartSeconds = 1.0f;      // `MoveToStart`: the move and the radius tween
constexpr float kStartRadius = 2.0f;             // `MoveToStart`'s radius
constexpr float kRecombineCameraSeconds = 0.5f;  // the camera follows a power-up change
constexpr float kDefaultGravity = 9.81f;         // without a gravity table
constexpr float kWallReach = 1.25f;              // walls are kept this many effective radii away
constexpr float kPullDepth = 3.0f;               // props are pulled toward a point this far below the hole

// Built on first use, so it is valid even when another static initialiser asks for it first.
HoleState& S() {
    static HoleState s;
    return s;
}

// This state outlives the hole object; without the reset, old multipliers and subscribers would
// carry over into the next run.
engine::StaticReset g_reset{[] {
    PlayerBehavior::instance = nullptr;
    PlayerBehavior::OnRadiusChanged.Clear();
    S() = HoleState{};
}};
}  // namespace

HoleState& PlayerBehavior::State() { return S(); }

Vector3 PlayerBehavior::Position() { return instance ? instance->transform()->position() : Vector3{}; }

void PlayerBehavior::SetBaseRadius(float value) {
    S().baseRadius = value;
    // Subscribers get the effective radius, not `value`: a base of 5 under a multiplier of 1.5 is
    // announced as 7.5.
    OnRadiusChanged.Raise(EffectiveRadius());
}

void PlayerBehavior::Awake() {
    instance = this;
    // The lambda holds `this`, so the token is kept for `OnDestroy` to unsubscribe with.
    radiusToken_ = OnRadiusChanged.Subscribe([this](float r) { FollowRadius(r); });
}

void PlayerBehavior::Start() {
    // A camera set in the scene wins, then the follow camera's active one, then the main camera.
    // `ComputeMove` takes its yaw from this and uses 0 when there is none.
    if (!camera) {
        engine::FollowCamera* follow = engine::CameraController::follow();
        camera = follow && follow->activeCamera() ? follow->activeCamera() : engine::Camera::main();
    }
    // Both events grow the hole, but the forced one also works while play is not active, and it
    // plays no sound.
    scoreToken_ = ScoreController::OnScoreChanged.Subscribe([this](int d) { TryExpandHole(d, true); });
    forceScoreToken_ = ScoreController::OnForceScoreChanged.Subscribe([this](int d) { TryExpandHole(d, false); });
    for (PowerUpBase* p :
         {magnetPowerUp.get(), hintPowerUp.get(), growthPowerUp.get(), speedBoostPU.get(), magnifyingGlassPU.get(),
          immunePU.get(), blindHazard.get(), dizzyHazard.get(), shieldPowerUp.get()})
        if (p) p->SetEnabled(false);
}

void PlayerBehavior::OnDestroy() {
    ScoreController::OnScoreChanged.Unsubscribe(scoreToken_);
    ScoreController::OnForceScoreChanged.Unsubscribe(forceScoreToken_);
    OnRadiusChanged.Unsubscribe(radiusToken_);
    if (holeSizeUpgrade) holeSizeUpgrade->OnUpgraded.Unsubscribe(upgradedToken_);
    radiusCase.Kill();
    // Cleared only if it still points here, so a newer hole that has taken over `instance` is
    // kept.
    if (instance.get() == this) instance = nullptr;
}

void PlayerBehavior::FollowRadius(float radius) {
    if (wakeTrigger) wakeTrigger->SetRadius(radius + wakeMargin);
}

PlayerBehavior* PlayerBehavior::CreateDefault(engine::Transform* parent) {
    engine::GameObject* hole = engine::GameObject::Create("Hole", parent);
    hole->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    engine::GameObject* wake = engine::GameObject::Create("WakeTrigger", hole->transform());
    wake->SetLayer(PhysicsLayers::kWake);
    auto* trigger = wake->AddComponent<engine::SphereCollider>();
    trigger->SetIsTrigger(true);
    engine::GameObject::Create("Ground Opening", hole->transform())->AddComponent<GroundOpening>();
    PlayerBehavior* player = hole->AddComponent<PlayerBehavior>();
    player->wakeTrigger = trigger;
    // The trigger otherwise changes size only when the radius event is raised, so it is given its
    // first size here: 5 + 1.5 = 6.5 with the default state.
    player->FollowRadius(EffectiveRadius());
    return player;
}

void PlayerBehavior::SetGravityForStage(int stage) {
    float g = playerUpgradeStat ? playerUpgradeStat->GravityAt(stage) : kDefaultGravity;
    // The table's figure is a positive strength, negated here to point down. It is set on the
    // physics world, not on the hole alone.
    engine::Physics::SetGravity({0, -g, 0});
}

// Restarts growth from the upgrade's own level and drops the score collected so far. At level 0
// the next index is 1, and a price of 25 costs 12 points.
void PlayerBehavior::SetUpExpansion() {
    canExpand = holeSizeUpgrade && holeSizeUpgrade->GetNextStage() != nullptr;
    energyBarShown = canExpand;
    if (canExpand) {
        nextEnergyStage = holeSizeUpgrade->UpgradeLevel + 1;
        expandCost = FirstStageCost(holeSizeUpgrade->GetNextStage()->price);
    }
    collectedCost = 0;
}

void PlayerBehavior::Init() {
    engine::UpgradesController* upgrades = engine::UpgradesController::instance();
    if (upgrades) {
        holeSizeUpgrade = upgrades->GetUpgradeShared<HoleSizeUpgrade>(engine::UpgradeType::HoleSize);
        playerUpgradeStat = upgrades->playerUpgradeStat;
    }
    if (!holeSizeUpgrade) {
        engine::Log::Error("PlayerBehavior: no hole-size upgrade");
        return;
    }
    // Without this, a repeated `Init` on the same upgrade would leave two subscriptions and run
    // the callback twice per upgrade.
    if (upgradedToken_) holeSizeUpgrade->OnUpgraded.Unsubscribe(upgradedToken_);
    upgradedToken_ = holeSizeUpgrade->OnUpgraded.Subscribe([this](bool reset) { OnRadiusChangedCallback(reset); });
    if (const HoleSizeUpgradeStage* stage = holeSizeUpgrade->GetCurrentStage()) {
        S().baseRadius = stage->holeRadius;
        maxSpeed = stage->maxSpeed;
        SetGravityForStage(nextEnergyStage);
        S().baseCamOffset = stage->cameraOffsetMultiplier;
        engine::CameraController::SetOffsetMultiplier(stage->cameraOffsetMultiplier, 0, engine::Ease::Linear);
    }
    energyBarValue = 0;
    transform()->SetPosition(LevelBehavior::PlayerSpawnPosition);
    // The radius was written straight into the state above, which raises no event, so the trigger
    // is resized by hand.
    FollowRadius(EffectiveRadius());
    SetUpExpansion();
}

// `visual_` changes only on success. An earlier visual is not destroyed here; `SwapGraphics` does
// that before it calls this.
PlayerComponent* PlayerBehavior::SpawnVisual() {
    engine::GameObject* go = engine::InstantiatePrefab(currentPlayerComponent, transform());
    if (!go) return nullptr;
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalRotation(engine::Quaternion::identity());
    go->transform()->SetLocalScale({1, 1, 1});
    PlayerComponent* pc = go->GetComponent<PlayerComponent>();
    if (!pc) {
        engine::Log::Error("PlayerBehavior: template " + currentPlayerComponent + " has no PlayerComponent");
        // Removes the instance just made, which would otherwise stay under the hole with nothing
        // referring to it.
        engine::Destroy(go);
        return nullptr;
    }
    pc->Init(holeSizeUpgrade.get());
    pc->SetEnergy(0);
    visual_ = pc;
    return pc;
}

void PlayerBehavior::SwapGraphics(int tab, int product) {
    (void)tab;
    (void)product;
    if (PlayerComponent* old = visual_.get()) engine::Destroy(old->gameObject());
    visual_ = nullptr;
    SpawnVisual();
    // Only the two flags are refreshed. The collected score and the stage index stay, whereas
    // `SetUpExpansion` would clear the score in the middle of a level.
    canExpand = holeSizeUpgrade && holeSizeUpgrade->GetNextStage() != nullptr;
    energyBarShown = canExpand;
}

void PlayerBehavior::ResetPlayer(bool completely) {
    if (!holeSizeUpgrade) return;
    // When `completely` is false the upgrade keeps its level, and the radius and speed below come
    // from that level's stage.
    if (completely) holeSizeUpgrade->ResetUpgrade();
    if (const HoleSizeUpgradeStage* stage = holeSizeUpgrade->GetCurrentStage()) {
        maxSpeed = stage->maxSpeed;
        SetGravityForStage(0);
        DoRadius(stage->holeRadius, kResetRadiusSeconds);
    }
    transform()->SetPosition(LevelBehavior::PlayerSpawnPosition);
    if (PlayerComponent* visual = visual_.get()) visual->ResetMeshRotation();
    UpdateCameraOffset(holeSizeUpgrade->transitionDuration, holeSizeUpgrade->transitionEase);
    energyBarValue = 0;
    SetUpExpansion();
    ScoreController::OnReset();
    if (PlayerComponent* visual = visual_.get()) visual->SetHoleMaterial(true);
}

void PlayerBehavior::TryExpandHole(int difference, bool requireActiveGame) {
    // Zero and negative changes are ignored, so losing score neither shrinks the hole nor takes
    // back progress.
    if (difference <= 0 || !canExpand || !holeSizeUpgrade) return;
    if (requireActiveGame && !LevelController::IsGamePlayActive) return;
    collectedCost += static_cast<float>(difference);
    if (collectedCost < expandCost) {
        energyBarValue = expandCost > 0 ? collectedCost / expandCost : 1.0f;
        return;
    }
    // With a cost of 10 and 8 collected, a change of 5 makes 13: the hole grows and 3 carry over.
    // If the next price is 25, the cost becomes 12.5 and the bar starts at 0.24.
    collectedCost -= expandCost;
    // The stage is looked up by index and the upgrade's own level is not raised, so growth within
    // a level lasts only until `SetUpExpansion` runs again.
    const HoleSizeUpgradeStage* stage = holeSizeUpgrade->GetStage(nextEnergyStage);
    if (!stage) return;
    // A growth tween still running would write the radius in the same frames as the new one.
    radiusCase.Kill();
    radiusCase =
        DoRadius(stage->holeRadius, holeSizeUpgrade->transitionDuration).SetEase(holeSizeUpgrade->transitionEase);
    if (requireActiveGame) AudioSystem::PlaySFX("Hole_Level_Up", 1);
    maxSpeed = stage->maxSpeed;
    SetGravityForStage(nextEnergyStage);
    S().baseCamOffset = stage->cameraOffsetMultiplier;
    UpdateCameraOffset(holeSizeUpgrade->transitionDuration, holeSizeUpgrade->transitionEase);
    // Must follow the gravity call, which needs the index of the stage just reached. From here
    // that stage is `nextEnergyStage - 1`, the index `PullObjectInRange` uses.
    ++nextEnergyStage;
    engine::GameTrace::Emit("hole_grew", {{"stage", nextEnergyStage}, {"holeRadius", stage->holeRadius}});
    if (const HoleSizeUpgradeStage* next = holeSizeUpgrade->GetStage(nextEnergyStage)) {
        canExpand = true;
        expandCost = NextStageCost(next->price);
        // A free stage shows a full bar instead of dividing by zero.
        energyBarValue = expandCost > 0 ? collectedCost / expandCost : 1.0f;
    } else {
        canExpand = false;
        energyBarShown = false;
    }
}

void PlayerBehavior::OnRadiusChangedCallback(bool isReset) {
    const HoleSizeUpgradeStage* stage = holeSizeUpgrade ? holeSizeUpgrade->GetCurrentStage() : nullptr;
    if (!stage) return;
    S().baseCamOffset = stage->cameraOffsetMultiplier;
    float target = stage->holeRadius;
    if (holeSizeUpgrade->transitionDuration > 0 && !isReset) {
        radiusCase.Kill();
        radiusCase = DoRadius(target, holeSizeUpgrade->transitionDuration).SetEase(holeSizeUpgrade->transitionEase);
    } else {
        S().baseRadius = target;
    }
    maxSpeed = stage->maxSpeed;
    if (!isReset) SetGravityForStage(nextEnergyStage);
    if (nextEnergyStage == 1) SetGravityForStage(0);
    engine::CameraController::SetOffsetMultiplier(S().baseCamOffset * S().powerUpCamOffset,
                                                  holeSizeUpgrade->transitionDuration, holeSizeUpgrade->transitionEase);
    SetUpExpansion();
    // The hole is passed as a parameter because a coroutine copies its parameters into its frame,
    // while a capture would die with this temporary lambda before the routine resumes.
    StartRoutine([](PlayerBehavior* self) -> engine::Routine {
        co_await engine::Wait::NextFrame();
        engine::DOMove(self->transform(), LevelBehavior::PlayerSpawnPosition, kSpawnMoveSeconds)
            .SetEase(engine::Ease::InOutSine);
    }(this));
}

// Tweens the base value, not the effective one, so the power-up product is not counted twice: from
// 5 to 6 under a multiplier of 1.5, the hole goes from 7.5 to 9.
engine::Tween PlayerBehavior::DoRadius(float targetRadius, float time) {
    return engine::Tweens::To<float>([] { return S().baseRadius; }, [](float v) { SetBaseRadius(v); }, targetRadius,
                                     time)
        .SetTarget(this);
}

void PlayerBehavior::UpdateCameraOffset(float duration, engine::Ease ease) {
    engine::CameraController::SetOffsetMultiplier(S().baseCamOffset * S().powerUpCamOffset, duration, ease);
}

void PlayerBehavior::SetPowerUpValue(PowerUpKey key, const PowerUpFactors& factors) {
    activePowerUps[key] = factors;
    Recombine();
}

void PlayerBehavior::ResetPowerUpValue(PowerUpKey key) {
    // A key that was not registered causes no radius event and no camera tween.
    if (activePowerUps.erase(key) == 0) return;
    Recombine();
}

// Rebuilds the products from 1 instead of dividing out a removed factor, so no rounding error
// builds up. Range factors 1.5 and 1.2 turn a base of 5 into 9; without the first it is 6. Speed
// additions are summed, starting from 0.
void PlayerBehavior::Recombine() {
    S().powerUpMultiplier = 1;
    S().detectRadiusMultiplier = 1;
    S().powerUpCamOffset = 1;
    powerUpSpeedAddition = 0;
    for (const auto& [key, f] : activePowerUps) {
        S().powerUpMultiplier *= f.rangeFactor;
        S().detectRadiusMultiplier *= f.detectFactor;
        S().powerUpCamOffset *= f.cameraFactor;
        powerUpSpeedAddition += f.speedAddition;
    }
    OnRadiusChanged.Raise(EffectiveRadius());
    UpdateCameraOffset(kRecombineCameraSeconds, engine::Ease::OutSine);
    boosterLook = !activePowerUps.empty();
}

void PlayerBehavior::ActivatePowerUp(PowerUpBase* powerUp, float duration) {
    if (!powerUp) return;
    // `Start` disabled the component, so it is enabled before it is activated.
    powerUp->SetEnabled(true);
    powerUp->Activate(duration);
}

int PlayerBehavior::GetExpNeededToLevel() const {
    const HoleSizeUpgradeStage* stage = holeSizeUpgrade ? holeSizeUpgrade->GetStage(nextEnergyStage) : nullptr;
    return stage ? static_cast<int>(FirstStageCost(stage->price)) : -1;
}

// Changes only place and radius; speed, gravity, stage index and collected score stay as they are.
void PlayerBehavior::MoveToStart() {
    engine::DOMove(transform(), LevelBehavior::PlayerSpawnPosition, kMoveToStartSeconds)
        .SetEase(engine::Ease::InOutSine);
    DoRadius(kStartRadius, kMoveToStartSeconds).SetEase(engine::Ease::InOutSine);
}

void PlayerBehavior::PullObjectInRange(engine::Collider* other) {
    if (!other || !playerUpgradeStat) return;
    // The search goes up the parents because the collider may sit on a child of the prop.
    PropBehavior* prop = other->gameObject()->GetComponentInParent<PropBehavior>();
    if (!prop || prop->IsEaten()) return;
    float g = playerUpgradeStat->GravityAt(nextEnergyStage - 1);
    Vector3 hole = transform()->position();
    Vector3 p = prop->transform()->position();
    // The downward part is fixed whatever the prop's height, so the length is at least 3 and the
    // division below cannot meet zero. A prop 4 to the side gives length 5 and direction 0.8
    // sideways, 0.6 down; gravity 10 then pulls at 8 and 6.
    Vector3 d{hole.x - p.x, -kPullDepth, hole.z - p.z};
    float a = d.magnitude();
    d = d / a;
    if (!prop->IsActive()) {
        prop->ActivateProp();
        return;
    }
    // Acceleration mode leaves mass out, so heavy and light props are pulled alike.
    if (engine::Rigidbody* body = prop->Body()) body->AddForce(d * g, engine::ForceMode::Acceleration);
}

float PlayerBehavior::DistanceSqr(const engine::Transform* t) const {
    return (transform()->position() - t->position()).sqrMagnitude();
}

// Ignores height, for tests on the ground plane. `t` must not be null here or in `DistanceSqr`.
float PlayerBehavior::DistanceSqrXZ(const engine::Transform* t) const {
    Vector3 d = transform()->position() - t->position();
    return d.x * d.x + d.z * d.z;
}

// Only computes the position; the caller applies it. Without input the step is zero, but the wall
// push-out still runs.
Vector3 PlayerBehavior::ComputeMove(Vector3 input, float dt) {
    Vector3 dir{input.x, 0, input.z};
    float len = dir.magnitude();
    dir = len > 1e-5f ? dir / len : Vector3{};
    // Only the yaw is used, since the camera's pitch would tilt the step out of the ground plane.
    float yaw = camera ? camera->transform()->eulerAngles().y : 0.0f;
    dir = engine::Quaternion::Euler(0, yaw, 0) * dir;
    Vector3 p = transform()->position() + dir * (maxSpeed * dt);

    float R = EffectiveRadius() * kWallReach;
    int n = engine::Physics::OverlapSphereNonAlloc(p, R, wallHitsBuffer, MaskOf(PhysicsLayers::kWall));
    for (int i = 0; i < n; ++i) {
        engine::Collider* wall = wallHitsBuffer[static_cast<size_t>(i)];
        if (!wall) continue;
        Vector3 q = wall->ClosestPoint(p);
        Vector3 off = p - q;
        float d = off.magnitude();
        if (d > 1e-4f && d < R) {
            // Puts the centre exactly `R` from the wall's closest point: at radius 4, `R` is 5, so
            // a centre 3 away moves out by 2. The next wall is tested against this corrected
            // position, so the order of hits matters.
            p = q + off / d * R;
        } else if (d < 1e-4f) {
            float m = p.magnitude();
            // The centre lies on the closest point, so there is no direction to push along, and
            // the world origin serves instead: from (20, 0, 0) with `R` 5 it goes to (15, 0, 0).
            if (m > 1e-5f) p = p + (-p / m) * R;
        }
    }
    return p;
}

void PlayerBehavior::Update() {
    if (!LevelController::IsGamePlayActive) return;
    Vector3 input = engine::ControlInput::Movement();
    transform()->SetPosition(ComputeMove(input, engine::Time::deltaTime));
    float sq = input.x * input.x + input.z * input.z;
    // Compares squares, so the arrow needs an input of size 0.1. A smaller one, such as 0.05,
    // still moves the hole at full speed.
    directionArrowShown = sq >= 0.01f;
    // Uses the raw input, before the camera's yaw: right (1, 0, 0) gives 0 degrees and up (0, 0,
    // 1) gives -90.
    if (directionArrowShown) directionArrowAngle = std::atan2(-input.z, input.x) * engine::Mathf::Rad2Deg;
}

}  // namespace game
