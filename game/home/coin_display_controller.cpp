/*
 * Shows the coin total and animates gains up to it. Both animations expect the gain to be in the
 * saved total already: the plain one counts up from total minus amount, the fountain one adds a
 * share at each landing. In the fountain path the particle system's events drive the work, with
 * each landing calling StartCoinCollideEffect and the last one leading to
 * OnDoneAnimIncreaseCoinWithEfx, which lifts the shield and runs the caller's callback. Where
 * there is no fountain, the same two methods are called directly.
 */
#include "game/home/coin_display_controller.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/tracking_manager.h"
#include "game/audio/audio_system.h"
#include "game/audio/vibrate_manager.h"
#include "game/data/game_data.h"
#include "game/home/state_home.h"
#include "game/level/boosters/state_booster_popups.h"
#include "game/ui/rewards/small_reward_effects.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screen_shield.h"

namespace game {

namespace {
// Serves both as the fountain's burst count and as the divisor of the amount, so the shares add up
// only while the two agree.
constexpr int kLandings = 10;
constexpr float kBumpScale = 0.85f;
}  // namespace

// Only the part references are copied here; the class's own flags and counts start at their
// defaults, so a copy wires its own fountain and records its own scale.
CoinDisplayController::CoinDisplayController(const CoinDisplayController& o) : Cloneable(o) {
    coinQuantity.CopyFrom(o.coinQuantity, &o);
    coinFountain.CopyFrom(o.coinFountain, &o);
    starCoinEffect.CopyFrom(o.starCoinEffect, &o);
    coinPart.CopyFrom(o.coinPart, &o);
    textCoinAnimation.CopyFrom(o.textCoinAnimation, &o);
}

void CoinDisplayController::Awake() {
    coinQuantity.Rebind(this);
    coinFountain.Rebind(this);
    starCoinEffect.Rebind(this);
    coinPart.Rebind(this);
    textCoinAnimation.Rebind(this);
    WireFountain();
    forceUpdate_ = StateHome::OnForceUpdate().Subscribe([this] { UpdateCoinQuantity(); });
}

void CoinDisplayController::Start() { WireFountain(); }

// Parts may be bound after wake (layouts bind them once the tree is built): wire the fountain on first sight.
void CoinDisplayController::WireFountain() {
    // The flag stays false while the fountain is missing, so a later call can still wire it. Once
    // wired it must not happen again, since a second listener would count every landing twice.
    if (!coinFountain || fountainWired_) return;
    fountainWired_ = true;
    coinFountain->SetEnabled(false);
    engine::Ref<CoinDisplayController> self(this);
    coinFountain->onParticleLand.AddListener([self] {
        if (self) self->StartCoinCollideEffect();
    });
    coinFountain->onAllDone.AddListener([self] {
        if (self) self->OnDoneAnimIncreaseCoinWithEfx();
    });
}

void CoinDisplayController::OnEnable() {
    // Runs on the first enable only, so the resting scale is not recorded again later, when a bump
    // might have the part shrunk.
    if (activated_) return;
    activated_ = true;
    if (coinPart) _orgScale = coinPart->localScale();
    UpdateCoinQuantity();
}

void CoinDisplayController::OnDestroy() {
    UnsubscribeListener();
    StateHome::OnForceUpdate().Unsubscribe(forceUpdate_);
    // The fountain's end step does nothing once the counter is gone, so a shield still held for
    // this object is released here.
    if (_animationStatus.IsAnimating)
        if (auto* shield = ScreenShield::instance()) shield->DisableShield(gameObject());
}

void CoinDisplayController::UpdateCoinQuantity() { SetCoinQuantity(GameData::GetCoin()); }

void CoinDisplayController::SetCoinQuantity(int amount) {
    shown_ = amount;
    if (coinQuantity) coinQuantity->SetText(std::to_string(amount));
}

void CoinDisplayController::AnimChangeCoinNumber(int amount, float duration, std::function<void()> callback) {
    _animationStatus.IsAnimating = true;
    if (auto* shield = ScreenShield::instance()) shield->EnableEventShield();
    const int total = GameData::GetCoin();
    engine::Ref<CoinDisplayController> self(this);
    // With a saved total of 150 and an amount of 50 the number runs from 100 to 150.
    engine::Tweens::Int(total - amount, total, duration,
                        [self](int v) {
                            if (self) self->SetCoinQuantity(v);
                        })
        .SetEase(engine::Ease::Linear)
        .SetTarget(this)
        .OnComplete([self, callback] {
            // The callback comes before the check on the counter, so the caller can go on even if
            // the counter was destroyed meanwhile. IsAnimating is still true while it runs.
            if (callback) callback();
            if (!self) return;
            self->_animationStatus.IsAnimating = false;
            if (auto* shield = ScreenShield::instance()) shield->DisableEventShield();
        });
}

void CoinDisplayController::AnimIncreaseCoinWithEfx(int amount, std::function<void()> callback) {
    if (auto* shield = ScreenShield::instance()) shield->EnableShield(gameObject());
    _animationStatus.IsAnimating = true;
    _count = 0;
    if (amount >= kLandings) {
        _amountToIncreasePerCoin = amount / kLandings;
        // The last coin also carries the remainder: 47 gives nine landings of 4 and a last one of
        // 7 + 4 = 11, which adds up to 47.
        _amountToIncreaseLastCoin = amount % kLandings + _amountToIncreasePerCoin;
    } else {
        _amountToIncreasePerCoin = 0;
        _amountToIncreaseLastCoin = amount;
    }
    _onDoneAnimCallback = std::move(callback);
    if (textCoinAnimation) {
        textCoinAnimation->SetTextValue(amount);
        textCoinAnimation->StartAnimation();
    }
    StartCoinAppearSound();
    WireFountain();
    if (coinFountain) {
        coinFountain->SetEnabled(true);
        coinFountain->burstCount = kLandings;
        coinFountain->Restart();
    } else {
        // No fountain in this template: land all ten coins at once so the number and the callback still follow.
        for (int i = 0; i < kLandings; ++i) StartCoinCollideEffect();
        OnDoneAnimIncreaseCoinWithEfx();
    }
}

void CoinDisplayController::ShownAdd(int add) {
    // Builds on the number now shown, not on the saved total, so each landing continues from the
    // one before.
    _increasedTextCoin = shown_ + add;
    if (GameData::GetCoin() >= _increasedTextCoin) SetCoinQuantity(_increasedTextCoin);
}

void CoinDisplayController::StartCoinCollideEffect() {
    ++_count;
    const int add = _count == kLandings ? _amountToIncreaseLastCoin : _amountToIncreasePerCoin;
    // Stops the earlier bump where it is; the part may still be below its resting size, which the
    // next steps allow for.
    _sequence.Kill();
    TamselLibs::Vibrate::VibrateManager::Haptic(engine::HapticTypes::LightImpact);
    if (coinPart) {
        // A resting width of zero would divide by zero, so it counts as unshrunk.
        const float ratio = _orgScale.x != 0 ? coinPart->localScale().x / _orgScale.x : 1;
        // The shrink lasts as long as the distance left: 0.05 seconds from full size, about 0.017
        // from a ratio of 0.9, and none at 0.85 or below.
        const float down = std::max(0.0f, (ratio - kBumpScale) * 0.05f / 0.15f);
        _sequence = engine::Sequence::Create();
        _sequence.Append(engine::DOScale(coinPart.get(), _orgScale * kBumpScale, down));
        _sequence.Append(engine::DOScale(coinPart.get(), _orgScale, 0.3f));
        _sequence.SetTarget(this);
    }
    if (coinQuantity) {
        engine::Transform* number = coinQuantity->transform();
        // Ends a punch left over from the previous landing and restores scale 1, so that punches
        // do not build on each other.
        engine::Tweens::Complete(number);
        number->SetLocalScale(1);
        engine::Ref<CoinDisplayController> self(this);
        // With a number on screen the share is added when the punch completes, not at the moment
        // of landing.
        engine::DOPunchScale(number, {0.3f, 0.3f, 0.3f}, 0.15f, 10, 1).OnComplete([self, add] {
            if (self) self->ShownAdd(add);
        });
    } else {
        ShownAdd(add);
    }
}

void CoinDisplayController::StartCoinAppearSound() {
    Invoke([] { AudioSystem::PlaySFX("ZVNX_CollectCoin_1", 0.7f); }, 0.05f);
    Invoke([] { AudioSystem::PlaySFX("ZVNX_CollectCoin_2", 0.7f); }, 1.4f);
}

void CoinDisplayController::OnDoneAnimIncreaseCoinWithEfx() {
    // Lets the end step run once per animation; a repeated call finds IsAnimating false and
    // leaves.
    if (!_animationStatus.IsAnimating) return;
    if (auto* shield = ScreenShield::instance()) shield->DisableShield(gameObject());
    StateBuyBooster::InvokeBuyBoosterEvent();
    _animationStatus.IsAnimating = false;
    // Taken out and cleared before the call, so the callback cannot run twice and one stored while
    // it runs is not wiped.
    auto done = std::move(_onDoneAnimCallback);
    _onDoneAnimCallback = nullptr;
    if (done) done();
    AudioSystem::PlaySFX("ZVNX_CollectCoin_3", 0.7f);
    if (coinFountain) coinFountain->SetEnabled(false);
}

void CoinDisplayController::DirectToShop() {
    // The source and the show event are recorded only for a counter inside the home screen; the
    // shop is opened either way.
    if (StateHome* home = StateHome::instance(); home && transform()->IsChildOf(home->transform())) {
        TrackingManager::IAPSource = "coin";
        GameEventLog::TrackIAPShow("", "", "");
    }
    if (auto* popups = PopupManager::I()) popups->OpenPopupShop();
}

void CoinDisplayController::SubscribeListener() {
    // The flag makes repeated calls harmless and lets OnDestroy unsubscribe without knowing
    // whether anyone subscribed.
    if (subscribed_) return;
    subscribed_ = true;
    GameData::OnGemChanged().Subscribe(this, &CoinDisplayController::UpdateCoinQuantity);
}

void CoinDisplayController::UnsubscribeListener() {
    if (!subscribed_) return;
    subscribed_ = false;
    GameData::OnGemChanged().Unsubscribe(this, &CoinDisplayController::UpdateCoinQuantity);
}

}  // namespace game
