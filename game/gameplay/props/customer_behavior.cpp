/*
 * Plays out a customer's order, from pop-in to the cheer. Each throw is counted twice:
 * `FilledAmount` rises at once and decides the return value, while `RealFilledAmount` rises when
 * the flight ends and drives the bar and the happy reaction. `Spawn` resets both counts and the
 * pitch, so it has to come before the first throw of an order. Flights, fades and sounds run later
 * through tweens and `Invoke`, after the calling method has returned.
 */
#include "game/gameplay/props/customer_behavior.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/template/audio_controller.h"
#include "engine/template/random_position.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tweens.h"
#include "game/gameplay/props/prop_behavior.h"

namespace game {

int CustomerBehavior::HAPPY_TRIGGER() { return engine::Animator::StringToHash("HAPPY"); }
int CustomerBehavior::SAD_TRIGGER() { return engine::Animator::StringToHash("SAD"); }

void CustomerBehavior::Spawn(int requiredAmount) {
    // Read before the scale is zeroed, because it is the size the tween grows back to.
    engine::Vector3 scale = transform()->localScale();
    transform()->SetLocalScale(engine::Vector3{0, 0, 0});
    // The random delay of up to 0.2 s keeps customers spawned together from popping in unison.
    engine::DOScale(transform(), scale, 0.4f)
        .SetEase(engine::Ease::OutSine)
        .SetDelay(engine::Random::Range(0.0f, 0.2f));
    if (fillbarFade) {
        fillbarFade->alpha = 0;
        engine::DOFade(fillbarFade.get(), 1, 0.4f);
    }
    if (fillbar) fillbar->SetFillAmount(0);
    FilledAmount = RealFilledAmount = 0;
    RequiredItemsAmount = requiredAmount;
    pitchMultiplier = 1;
}

bool CustomerBehavior::AddItemToCart(PropBehavior* prop) {
    // A null prop has no flight, so it raises `FilledAmount` and can trigger the sound but never
    // reaches the landing count.
    if (prop) {
        engine::Ref<engine::GameObject> item = prop->gameObject();
        engine::Vector3 start = item->transform()->position();
        engine::Vector3 end = GetRandomPosInCart();
        engine::Vector3 c1 = start + engine::Vector3{0, 5, 0}, c2 = end + engine::Vector3{0, 5, 0};
        // Progress lives on the heap because the tween's lambdas share it after this call has
        // returned.
        auto t = std::make_shared<float>(0.0f);
        engine::Ref<CustomerBehavior> self = this;
        engine::Tweens::To([t] { return *t; }, [t](float v) { *t = v; }, 1.0f, 0.5f)
            .SetEase(engine::Ease::OutSine)
            .OnUpdate([t, item, start, c1, c2, end] {
                if (!item) return;
                float u = *t, v = 1 - u;
                // Cubic Bezier through two control points 5 units above the ends. Halfway the
                // weights are 1/8, 3/8, 3/8 and 1/8, so between two ends at height 0 the item is
                // 3.75 units up.
                item->transform()->SetPosition(start * (v * v * v) + c1 * (3 * v * v * u) + c2 * (3 * v * u * u) +
                                               end * (u * u * u));
            })
            .OnComplete([self] {
                if (!self) return;
                ++self->RealFilledAmount;
                // Items can land within 0.1 s of each other; the older bar tween is stopped so
                // that two don't write the fill amount at once.
                if (self->fillCase.IsActive()) self->fillCase.Kill();
                // The test for a positive requirement also guards the division. Three of four
                // items landed gives a target of 0.75.
                if (self->fillbar && self->RequiredItemsAmount > 0)
                    self->fillCase = engine::DOFillAmount(
                        self->fillbar.get(),
                        static_cast<float>(self->RealFilledAmount) / static_cast<float>(self->RequiredItemsAmount),
                        0.1f);
                if (self->RealFilledAmount == self->RequiredItemsAmount) self->GetHappy();
            });
    }
    Invoke(
        [this] {
            // `prevSoundTime` starts at -1000, so the first throw isn't held back by the interval.
            if (engine::Time::time - prevSoundTime <= soundInterval) return;
            prevSoundTime = engine::Time::time;
            pitchMultiplier *= 1.02f;
            if (engine::AudioController* audio = engine::AudioController::instance())
                audio->PlayBounceSound(pitchMultiplier);
        },
        0.1f);
    ++FilledAmount;
    return FilledAmount == RequiredItemsAmount;
}

void CustomerBehavior::GetHappy() {
    if (fillbarFade) engine::DOFade(fillbarFade.get(), 0, 0.3f);
    if (animator) animator->SetTrigger(HAPPY_TRIGGER());
}

void CustomerBehavior::GetSad() {
    if (fillbarFade) engine::DOFade(fillbarFade.get(), 0, 0.3f);
    if (animator) animator->SetTrigger(SAD_TRIGGER());
}

float CustomerBehavior::Fill() const { return fillbar ? fillbar->fillAmount() : 0.0f; }

engine::Vector3 CustomerBehavior::GetRandomPosInCart() const {
    if (!cartCollider) return transform()->position();
    engine::Quaternion yaw;
    engine::Bounds local(cartCollider->center(), cartCollider->size());
    // The point is drawn in the collider's own space and then transformed, so it follows the
    // cart's position, rotation and scale.
    engine::Vector3 p = engine::RandomPosition::InBounds(local, yaw);
    return cartCollider->transform()->TransformPoint(p);
}

}  // namespace game
