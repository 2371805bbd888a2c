#pragma once
// `CustomerBehavior`: a customer figure with a shopping cart and a fill bar. Props thrown into the cart fly along a
// curve; the order counts as complete when the last item is thrown, and the customer turns happy when it lands.
//
// Contract:
// - `AddItemToCart` answers true exactly for the throw that fills the order (`FilledAmount` == required); the fill
//   bar and `RealFilledAmount` follow when each item lands (0.5 s later).
// - 0.1 s after each throw the bounce sound plays when more than `soundInterval` game seconds passed since the last
//   one, each at 1.02 times the previous pitch until the next `Spawn`.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

namespace engine {
class Animator;
class BoxCollider;
class CanvasGroup;
class Image;
}  // namespace engine

namespace game {

class PropBehavior;

class CustomerBehavior : public engine::Component {
  public:
    static int HAPPY_TRIGGER();
    static int SAD_TRIGGER();

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::BoxCollider> cartCollider;
    engine::Ref<engine::CanvasGroup> fillbarFade;
    engine::Ref<engine::Image> fillbar;
    int RequiredItemsAmount = 0;
    int FilledAmount = 0;
    int RealFilledAmount = 0;
    engine::Tween fillCase;
    float pitchMultiplier = 1;
    float prevSoundTime = -1000;
    float soundInterval = 0.02f;

    // Pops in (scale from zero) and starts a new order of `requiredAmount` items.
    void Spawn(int requiredAmount);
    // Throws a prop into the cart; true when this item completes the order.
    bool AddItemToCart(PropBehavior* prop);
    // Fade the fill bar out and cheer / sulk.
    void GetHappy();
    void GetSad();
    // The fill bar's fill amount.
    float Fill() const;
    // A random point in the cart (the collider's box, turned with it).
    engine::Vector3 GetRandomPosInCart() const;
};

}  // namespace game
