/*
 * Builds a basket from primitive boxes, fills it with props, and tips them out towards the level
 * while a clip runs. Add collects the props, Play starts the show clip, and the clip's timed
 * events reach the helper component by name, which passes them to the controller to tip, drop and
 * finish. In parallel, FixedUpdate scales the collected props and keeps them near the anchor until
 * the drop, then pulls them down harder. The shared state is the item list plus isWait, which
 * hides items until Play, and timeDrop, which is negative until the drop. Init returns all of this
 * to the waiting state.
 */
#include "game/level/basket_animator_controller.h"

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/primitives.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/material.h"
#include "engine/scene/mesh.h"
#include "engine/scene/renderer.h"
#include "engine/ui/effects.h"
#include "game/audio/audio_system.h"
#include "game/gameplay/physics_layers.h"
#include "game/gameplay/props/prop_behavior.h"

namespace game {
namespace {
engine::Ref<BasketAnimatorController> g_instance;
// Empties the static reference when the engine resets its statics, so I() does not hand out a
// controller from an earlier run.
engine::StaticReset g_reset([] { g_instance = {}; });

// The default basket, as the scene authors it: a shallow box whose floor holds the items at the anchor.
constexpr engine::Vector3 kFloorSize{1.8f, 0.12f, 1.8f};
constexpr float kWallHeight = 0.7f;
constexpr float kWallThickness = 0.12f;
constexpr float kAnchorHeight = 0.45f;      // above the floor, where the items are put when shown
constexpr float kAnchorRingRadius = 0.45f;  // the six placing anchors around the centre
constexpr float kShowDuration = 2.2f;
// Seconds from the start of the show clip. The end event has to come after the drop and before
// kShowDuration, or the delivery would not finish within the clip.
constexpr float kShowDropAt = 1.2f;
constexpr float kShowEndAt = 2.0f;
constexpr float kHideDuration = 0.4f;

// Acts only on a real change, because StepItem asks for the same state again on each physics step
// while the items wait.
void SetActive(PropBehavior* item, bool value) {
    if (item->gameObject()->activeSelf() != value) item->gameObject()->SetActive(value);
}

// The size is applied as local scale, so one vector sizes both the box mesh and its collider.
engine::GameObject* AddPart(engine::Transform* parent, const char* name, engine::Vector3 localPosition,
                            engine::Vector3 size, const std::shared_ptr<engine::Material>& material) {
    engine::GameObject* part = engine::GameObject::Create(name, parent);
    part->transform()->SetLocalPosition(localPosition);
    part->transform()->SetLocalScale(size);
    part->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Get(engine::PrimitiveType::Box));
    part->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    part->AddComponent<engine::BoxCollider>();
    part->SetLayer(PhysicsLayers::kProp);
    return part;
}
}  // namespace

BasketAnimatorController* BasketAnimatorController::I() { return g_instance.get(); }

void BasketAnimatorController::Awake() { g_instance = this; }

void BasketAnimatorController::OnDestroy() {
    // Clears the reference only if it is still this controller; a newer one may have replaced it
    // in Awake before this one is destroyed.
    if (g_instance.get() == this) g_instance = {};
}

BasketAnimatorController* BasketAnimatorController::Create(engine::Transform* parent, engine::Vector3 position) {
    engine::GameObject* root = engine::GameObject::Create("BasketAnimatorController", parent);
    root->transform()->SetPosition(position);

    engine::GameObject* basket = engine::GameObject::Create("Basket", root->transform());
    // The basket stays hidden until Add or Play switches it on.
    basket->SetActive(false);
    auto material = std::make_shared<engine::Material>("Basket");
    material->SetColor(engine::Color{0.62f, 0.40f, 0.20f, 1});
    std::vector<engine::Ref<engine::Collider>> colliders;
    auto wall = [&](const char* name, engine::Vector3 at, engine::Vector3 size) {
        colliders.emplace_back(
            AddPart(basket->transform(), name, at, size, material)->GetComponent<engine::Collider>());
    };
    const float half = kFloorSize.x * 0.5f;
    // Walls stand on the floor's top face: 0.06 + 0.35 = 0.41 puts their centre so that they span
    // 0.06 to 0.76. Sideways they are centred on the floor's edge, at 0.9 from the middle.
    const float wallY = kFloorSize.y * 0.5f + kWallHeight * 0.5f;
    wall("Floor", {0, 0, 0}, kFloorSize);
    wall("WallLeft", {-half, wallY, 0}, {kWallThickness, kWallHeight, kFloorSize.z});
    wall("WallRight", {half, wallY, 0}, {kWallThickness, kWallHeight, kFloorSize.z});
    wall("WallBack", {0, wallY, half}, {kFloorSize.x, kWallHeight, kWallThickness});
    wall("WallFront", {0, wallY, -half}, {kFloorSize.x, kWallHeight, kWallThickness});

    // The basket's own animator ("Play" tips it) and the clips whose events drive the delivery.
    auto* animator = engine::GameObject::Create("Model", basket->transform())->AddComponent<engine::Animator>();
    animator->AddState("Idle");
    // The tip lasts as long as the time between drop and end, 2.0 - 1.2 = 0.8 seconds.
    animator->AddState("Tip", kShowEndAt - kShowDropAt);
    animator->AddTransition("*", kPlayTrigger, "Tip");
    auto* clips = basket->AddComponent<engine::ClipAnimation>();
    // The event names must match the strings that BasketAnimationEventHelper registers in Awake.
    // Changing one side alone would cut the link, and the items would not drop or the show would
    // not end.
    clips->AddClip({kShowClip,
                    kShowDuration,
                    {{0.0f, "Enable_Colliders"},
                     {0.05f, "___PlayAnimBasket"},
                     {kShowDropAt, "___DropThings"},
                     {kShowEndAt, "___EndShow"}}});
    clips->AddClip({kHideClip, kHideDuration, {}});
    basket->AddComponent<BasketAnimationEventHelper>();

    auto* control = root->AddComponent<BasketAnimatorController>();
    control->anim = clips;
    control->colliders = std::move(colliders);
    control->holder = engine::GameObject::Create("Holder", root->transform())->transform();
    control->anchor = engine::GameObject::Create("Anchor", root->transform())->transform();
    control->anchor->SetLocalPosition({0, kAnchorHeight, 0});
    for (int i = 0; i < kAnchorCycle; ++i) {
        engine::Transform* a = engine::GameObject::Create("Anchor" + std::to_string(i), root->transform())->transform();
        // Spreads the anchors evenly over a full circle. With a cycle of six they are 60 degrees
        // apart, so anchor 1 sits at about x 0.225, z 0.39.
        float angle = engine::Mathf::PI * 2.0f * static_cast<float>(i) / kAnchorCycle;
        a->SetLocalPosition({kAnchorRingRadius * std::cos(angle), kAnchorHeight, kAnchorRingRadius * std::sin(angle)});
        control->anchors.emplace_back(a);
    }
    // The scene's tuning: small items in the basket that grow to full size as they land; a forward kick.
    control->scaleBegins = {0.5f};
    control->scaleTos = {1.0f};
    control->scaleFactors = {0.05f};
    // Compared with an item's world height in StepItem, not with its height above the basket.
    control->scale_Y_Base = 2;
    control->scale_speed = 2;
    control->extraGravity = 15;
    control->kickDir = {0, 1.5f, -2.0f};
    control->kickForce = 60;
    control->kickRandomX = 1.2f;
    control->kickRandomYMin = 0.5f;
    control->kickRandomYMax = 1.5f;
    control->kickRandomZMin = -1.0f;
    control->kickRandomZMax = 0.5f;
    return control;
}

// The name is ignored: the first entry serves for every item, and an empty list means full size.
float BasketAnimatorController::GetScaleBegin(const std::string&) const {
    return scaleBegins.empty() ? 1.0f : scaleBegins.front();
}

float BasketAnimatorController::GetScaleTo(const std::string&) const {
    return scaleTos.empty() ? 1.0f : scaleTos.front();
}

// An empty list gives 0, which leaves an item's height without influence on its scale.
float BasketAnimatorController::GetScaleFator(const std::string&) const {
    return scaleFactors.empty() ? 0.0f : scaleFactors.front();
}

// Destroys only items still in the list. Those already delivered were taken out by EndShow and
// live on in the level.
void BasketAnimatorController::Init() {
    isWait = true;
    timeDrop = -1;
    for (auto& item : list)
        if (item) engine::Destroy(item->gameObject());
    list.clear();
    if (anim) {
        anim->Stop();
        // A run left before its end would otherwise keep an empty basket on screen into the next level.
        anim->gameObject()->SetActive(false);
    }
    isPlaying = false;
    // A run broken off after the drop leaves the colliders off, and the next items would fall
    // through the floor.
    SetCollidersEnabled(true);
}

void BasketAnimatorController::Add(PropBehavior* item) {
    if (!item) {
        engine::Log::Warning("BasketAnimatorController: no item to add");
        return;
    }
    if (anim) anim->gameObject()->SetActive(true);
    // Taken before the item joins the list, so the first item gets slot 0. Once the cycle is used
    // up, slots repeat from 0.
    const int count = static_cast<int>(list.size());
    engine::GameObject* go = item->gameObject();
    go->SetLayerRecursively(PhysicsLayers::kProp);
    // Switched off while it is moved and scaled, then on again, so it does not appear or collide
    // halfway through the change.
    go->SetActive(false);
    if (holder) go->transform()->SetParent(holder.get(), true);
    if (!anchors.empty()) {
        engine::Transform* slot = anchors[count % kAnchorCycle % anchors.size()].get();
        if (slot) go->transform()->SetPosition(slot->position());
    }
    go->transform()->SetLocalScale(GetScaleBegin(item->prop.uniqueID));
    go->SetActive(true);
    if (engine::Rigidbody* body = item->Body()) {
        body->SetConstraints(engine::kConstraintsNone);
        // Small, fast items could otherwise pass through the thin walls between two physics steps.
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    }
    // The search includes inactive children, since DropThings leaves this marker object switched
    // off.
    if (auto* marker = go->GetComponentInChildren<BoosterMeshColliderInBasket>(true)) {
        marker->gameObject()->SetActive(true);
        marker->transform()->SetLocalScale(1.0f);
    }
    list.emplace_back(item);
    // The fuller the basket, the smaller the items: with a cycle of six, three items give 0.8 and
    // six give 0.6.
    scaleInBox = 1.0f - 0.4f * static_cast<float>(list.size()) / kAnchorCycle;
}

void BasketAnimatorController::Play() {
    // Must be cleared for the show, or StepItem would hide the items again on the next physics
    // step.
    isWait = false;
    for (auto& item : list) {
        if (!item) continue;
        // Gathers the items from their ring slots at the one central anchor, which is also the
        // point StepItem snaps strays back to.
        if (anchor) item->transform()->SetPosition(anchor->position());
        SetActive(item.get(), true);
    }
    isPlaying = true;
    if (anim) {
        anim->gameObject()->SetActive(true);
        anim->Play(kShowClip);
    }
}

// The animator sits on a child of the basket, so it is searched for below the clip's object, or
// below this one if there is no clip.
void BasketAnimatorController::PlayAnimBasket() {
    engine::GameObject* root = anim ? anim->gameObject() : gameObject();
    if (auto* animator = root->GetComponentInChildren<engine::Animator>(true)) animator->SetTrigger(kPlayTrigger);
}

void BasketAnimatorController::SetCollidersEnabled(bool value) {
    for (auto& c : colliders)
        if (c) c->SetEnabled(value);
}

void BasketAnimatorController::DropThings() {
    // With floor and walls off, the items can leave the basket freely.
    Disable_Colliders();
    // Zero or more marks the drop as begun: StepItem then stops snapping items back, ignores
    // scaleInBox and adds the extra gravity.
    timeDrop = 0;
    for (auto& item : list) {
        if (!item) continue;
        // Detached with its world position kept, so the item no longer depends on the basket's
        // hierarchy.
        item->transform()->SetParent(nullptr, true);
        if (auto* marker = item->gameObject()->GetComponentInChildren<BoosterMeshColliderInBasket>(true))
            marker->gameObject()->SetActive(false);
        // Gives each item its own direction. With the values from Create, the force is -72 to 72
        // sideways, 120 to 180 up and -180 to -90 along z.
        engine::Vector3 random{engine::Random::Range(-kickRandomX, kickRandomX),
                               engine::Random::Range(kickRandomYMin, kickRandomYMax),
                               engine::Random::Range(kickRandomZMin, kickRandomZMax)};
        if (engine::Rigidbody* body = item->Body()) body->AddForce((kickDir + random) * kickForce);
    }
    AudioSystem::PlaySFX("Short_Whoosh_2", 1.0f);
}

void BasketAnimatorController::EndShow() {
    if (anim) anim->Play(kHideClip);
    Enable_Colliders();
    timeDrop = -1;
    for (auto& item : list)
        if (item) item->gameObject()->SetLayer(PhysicsLayers::kProp);
    // Lets go of the items without destroying them. From here on FixedUpdate no longer touches
    // them, so they keep their last scale and fall under normal gravity.
    list.clear();
    isPlaying = false;
    if (anim) anim->gameObject()->SetActive(false);
}

// One physics step for one item. While waiting, the item is kept inactive but its scale still
// moves towards the target.
void BasketAnimatorController::StepItem(PropBehavior* item, float dt) {
    if (isWait) SetActive(item, false);
    engine::Transform* t = item->transform();
    const float y = t->position().y;
    const std::string& name = item->prop.uniqueID;
    float target = GetScaleTo(name);
    // Above the base height the target grows with height, and shrinks by scaleInBox until the
    // drop. At y 4, with base 2, factor 0.05 and scaleInBox 0.8: (1 + 2 * 0.05) * 0.8 = 0.88.
    // Below the base height the plain target applies.
    if (y >= scale_Y_Base)
        target = (target + (y - scale_Y_Base) * GetScaleFator(name)) * (timeDrop >= 0 ? 1.0f : scaleInBox);
    // Limits the change per step. At speed 2, growing from 0.5 to 1.0 takes a quarter of a second.
    const float step = scale_speed * dt;
    engine::Vector3 s = t->localScale();
    t->SetLocalScale(engine::Vector3{engine::Mathf::MoveTowards(s.x, target, step),
                                     engine::Mathf::MoveTowards(s.y, target, step),
                                     engine::Mathf::MoveTowards(s.z, target, step)});
    if (timeDrop >= 0) {
        if (engine::Rigidbody* body = item->Body(); body && item->gameObject()->activeInHierarchy())
            body->AddForce(engine::Vector3::down() * extraGravity, engine::ForceMode::Acceleration);
    } else if (anchor && engine::Vector3::Distance(t->position(), anchor->position()) > kSnapBackDistance) {
        t->SetPosition(anchor->position());
    }
}

// Runs on the physics step because StepItem adds a continuous force, and uses the fixed step
// length to scale at an even pace.
void BasketAnimatorController::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime;
    for (auto& item : list) {
        if (!item) break;
        StepItem(item.get(), dt);
    }
}

// ---- BasketAnimationEventHelper ----

void BasketAnimationEventHelper::Awake() {
    // Messages are registered on the basket object, which also carries the clip animation whose
    // events send them.
    engine::GameObject* go = gameObject();
    go->RegisterMessage("___PlayAnimBasket", this, [this](const std::any&) { ___PlayAnimBasket(); });
    go->RegisterMessage("Enable_Colliders", this, [this](const std::any&) { Enable_Colliders(); });
    go->RegisterMessage("Disable_Colliders", this, [this](const std::any&) { Disable_Colliders(); });
    go->RegisterMessage("___DropThings", this, [this](const std::any&) { ___DropThings(); });
    go->RegisterMessage("___EndShow", this, [this](const std::any&) { ___EndShow(); });
}

void BasketAnimationEventHelper::OnEnable() {
    // The controller sits on the parent object; it is looked up once and then kept. Until it is
    // found, the handlers below do nothing.
    if (!control) control = gameObject()->GetComponentInParent<BasketAnimatorController>(true);
}

void BasketAnimationEventHelper::___PlayAnimBasket() {
    if (control) control->PlayAnimBasket();
}
void BasketAnimationEventHelper::Enable_Colliders() {
    if (control) control->Enable_Colliders();
}
void BasketAnimationEventHelper::Disable_Colliders() {
    if (control) control->Disable_Colliders();
}
void BasketAnimationEventHelper::___DropThings() {
    if (control) control->DropThings();
}
void BasketAnimationEventHelper::___EndShow() {
    if (control) control->EndShow();
}

}  // namespace game
