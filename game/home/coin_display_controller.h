#pragma once
// The coin counter of the top bar: the saved coin total as a number, re-read on every refresh, and the two coin-gain
// animations the reward fly-in asks of it (a plain count-up, and a fountain of ten coins whose landings raise the
// number in ten steps). A tap opens the shop.
//
// Contract:
// - The number never shows more than the saved total: a landing whose sum would overshoot leaves it as it is.
// - Fountain split: amount >= 10 gives nine landings of amount / 10 and a tenth of amount % 10 + amount / 10;
//   below 10 the first nine add 0 and the tenth adds the amount.
// - `IsAnimating` is true from the start of either animation until its end step.
// - A coin change shows at once unless a reward fly-in is placed (it shows the change as it plays) or an animation
//   of the counter runs (its end re-reads the total).
#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/tween/tween.h"
#include "engine/ui/effects.h"
#include "engine/ui/part_ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/rewards/animation_queue_controller.h"
#include "game/ui/rewards/coin_counter.h"

namespace game {

class TextFadeInThenFlyUp;

class CoinDisplayController : public engine::Cloneable<CoinDisplayController, CoinCounter>, public IAnimationStatus {
  public:
    CoinDisplayController() = default;
    CoinDisplayController(const CoinDisplayController& o);

    engine::PartRef<engine::Text> coinQuantity;
    engine::PartRef<engine::UIParticleSystem> coinFountain;
    engine::PartRef<engine::UIParticleSystem> starCoinEffect;
    engine::PartRef<engine::RectTransform> coinPart;
    engine::PartRef<TextFadeInThenFlyUp> textCoinAnimation;

    void UpdateCoinQuantity() override;
    void SetCoinQuantity(int amount) override;
    void AnimChangeCoinNumber(int amount, float duration, std::function<void()> callback) override;
    void AnimIncreaseCoinWithEfx(int amount, std::function<void()> callback) override;
    // Bound to the fountain's events: a coin lands, the first coins appear, the last coin has landed.
    void StartCoinCollideEffect();
    void StartCoinAppearSound();
    void OnDoneAnimIncreaseCoinWithEfx();
    void DirectToShop();
    bool IsAnimating() const override { return _animationStatus.IsAnimating; }
    void SubscribeListener();
    void UnsubscribeListener();

    // The per-landing amounts of the running fountain (tests).
    int amountPerCoin() const { return _amountToIncreasePerCoin; }
    int amountLastCoin() const { return _amountToIncreaseLastCoin; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void OnCoinsChanged();
    void RefreshIfChangedMeanwhile();
    void ShownAdd(int add);
    void WireFountain();
    AnimationStatus _animationStatus;
    engine::Sequence _sequence;
    engine::Vector3 _orgScale{1, 1, 1};
    bool activated_ = false;
    std::function<void()> _onDoneAnimCallback;
    int _amountToIncreasePerCoin = 0;
    int _amountToIncreaseLastCoin = 0;
    int _count = 0;
    int _increasedTextCoin = 0;
    int shown_ = 0;
    bool fountainWired_ = false;
    bool changedMeanwhile_ = false;
    bool subscribed_ = false;
    engine::EventToken forceUpdate_{}, gemChanged_{};
};

}  // namespace game
