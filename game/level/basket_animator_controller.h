#pragma once
// `BasketAnimatorController`: the basket that delivers a level's mini-booster items (clock and battery props) at its
// start. It is loaded with the items (`Add`), shown and its clip "Basket_Show" played (`Play`); the clip calls back
// through `BasketAnimationEventHelper` to kick the items out (`DropThings`) and to hide the basket again (`EndShow`).
//
// Contract:
// - States: idle (animation object hidden, list empty) -> loaded (`Add`; the physics step keeps the items hidden
//   until `Play`) -> playing (`Play`: the items ride at `anchor`) -> dropping (`DropThings`: detached, pushed,
//   pulled by `extraGravity`) -> idle (`EndShow`). `Init` destroys whatever an unfinished run left in the basket.
// - Added items take the anchors in turn (item count modulo 6); `scaleInBox` = 1 - 0.4 x count / 6.
// - Each physics step an item's scale moves towards `GetScaleTo` below `scale_Y_Base` and towards
//   (`GetScaleTo` + (y - `scale_Y_Base`) x `GetScaleFator`) x (1 dropping, `scaleInBox` otherwise) above it, by at
//   most `scale_speed` x step time; before the drop an item more than `kSnapBackDistance` from `anchor` is put back.
// - Items ride and fall on the prop layer (`PhysicsLayers::kProp`), so the hole eats them like any prop.
// - One per scene: `I()` answers the last one created, none once it is destroyed.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class Animator;
class ClipAnimation;
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class PropBehavior;

class BasketAnimatorController : public engine::Component {
  public:
    // An item further than this from the anchor before the drop is put back onto it (units).
    static constexpr float kSnapBackDistance = 3.0f;
    // Anchors used in turn by the added items.
    static constexpr int kAnchorCycle = 6;
    static inline const std::string kShowClip = "Basket_Show";
    static inline const std::string kHideClip = "Basket_Hide";
    static inline const std::string kPlayTrigger = "Play";

    engine::Ref<engine::ClipAnimation> anim;  // its object is shown while the basket is in use
    engine::Ref<engine::Transform> holder;    // parent of the items while they ride in the basket
    engine::Ref<engine::Transform> anchor;    // where the items ride once the basket is shown
    engine::Ref<engine::GameObject> clockTemplate, batteryTemplate;  // scene templates, not used by the code
    std::vector<engine::Ref<engine::Collider>> colliders;            // the basket's walls and floor
    std::vector<engine::Ref<engine::Transform>> anchors;             // where added items are placed (at least six)
    float extraGravity = -1;                                         // along the downward direction while dropping
    float timeLoop = 5;                                              // not used by the code
    std::vector<float> scaleBegins{1}, scaleTos{1}, scaleFactors{0};
    float scale_Y_Base = 2;
    float scale_speed = 2;
    engine::Vector3 kickDir{0, 0, 0};
    float kickForce = 1;
    float kickRandomX = 1;
    float kickRandomYMin = 1, kickRandomYMax = 1;
    float kickRandomZMin = 1, kickRandomZMax = 1;
    float rX = 0.3f, rY = 0.2f, rZ = 0.2f;  // not used by the code
    float timeDrop = -1;                    // -1: not dropping; 0 or more: dropping
    bool isWait = true;                     // until the basket is played
    bool isPlaying = false;
    float scaleInBox = 1;
    std::vector<engine::Ref<PropBehavior>> list;  // the items in the basket

    // The basket of the scene (none until one is created).
    static BasketAnimatorController* I();
    // Builds the basket object with its default parts (animation object, holder, anchors, colliders, clips) under
    // `parent` at `position`; the builder the game, tests and tools share.
    static BasketAnimatorController* Create(engine::Transform* parent, engine::Vector3 position);

    // Back to idle: destroys every item still in the basket and stops the animation.
    void Init();
    // Puts one mini-booster prop into the basket.
    void Add(PropBehavior* item);
    // The basket holds at least one item.
    bool CheckPlay() const { return !list.empty(); }
    // Shows the basket with its items at the anchor and plays "Basket_Show".
    void Play();
    bool IsPlaying() const { return isPlaying; }
    void SetIsPlaying(bool value) { isPlaying = value; }

    // --- show-animation events (called through `BasketAnimationEventHelper`) ---
    // Sets the trigger "Play" on the animator among the basket's children.
    void PlayAnimBasket();
    void Enable_Colliders() { SetCollidersEnabled(true); }
    void Disable_Colliders() { SetCollidersEnabled(false); }
    // Detaches every item and kicks it out; the drop begins.
    void DropThings();
    // Plays "Basket_Hide", leaves the items in the level and hides the basket.
    void EndShow();

    // The scale tables' lookups: only the first entries are read; the prop name is ignored.
    float GetScaleBegin(const std::string& propName) const;
    float GetScaleTo(const std::string& propName) const;
    float GetScaleFator(const std::string& propName) const;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

  private:
    void SetCollidersEnabled(bool value);
    void StepItem(PropBehavior* item, float dt);
};

// The relay on the basket's animation object: the clip's events call these, each forwards to the controller's
// operation of the same name.
class BasketAnimationEventHelper : public engine::Component {
  public:
    engine::Ref<BasketAnimatorController> control;  // the controller of a parent object, found on first activation

    void ___PlayAnimBasket();
    void Enable_Colliders();
    void Disable_Colliders();
    void ___DropThings();
    void ___EndShow();

    void Awake() override;
    void OnEnable() override;
};

// Marks the child of a mini-booster prop whose collider is used while the item rides in the basket.
class BoosterMeshColliderInBasket : public engine::Cloneable<BoosterMeshColliderInBasket> {};

}  // namespace game
