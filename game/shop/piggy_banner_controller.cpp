/*
 * Sells the piggy bank from inside a popup and plays the banner's exit after the purchase.
 * CheckShowIn is the way in: it places the banner, stores the source and lets TryToShow decide. A
 * click runs from OnBuyClicked through the handler for that source to Buy, which leaves two steps
 * with the store request: noting the paid coins and starting Anim. Anim raises the event shield
 * and EndAnim lowers it, with animating_ marking the time between, so the two must stay paired.
 */
#include "game/shop/piggy_banner_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/tracking_manager.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/shop/iap_price_text.h"
#include "game/shop/offer_banner.h"
#include "game/shop/piggy_bank_controller.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/screen_shield.h"

namespace game {

namespace {
constexpr float kFillOutSeconds = 0.3f;
constexpr float kPauseAfterFillSeconds = 0.2f;
}  // namespace

PiggyBannerController* PiggyBannerController::Of(GamePopup* popup) {
    return popup ? LayoutContext::FindIn<PiggyBannerController>(popup->gameObject(), kObjectName) : nullptr;
}

// The source is stored before showing because OnBuyClicked later picks its handler from it. The
// impression is recorded only after TryToShow succeeds, so a banner that stays hidden is not
// counted.
bool PiggyBannerController::CheckShowIn(GamePopup* popup, const std::string& source) {
    engine::GameObject* placed = offer_banner::PlaceIn(popup, kObjectName, kLayout);
    auto* banner = placed ? placed->GetComponent<PiggyBannerController>() : nullptr;
    if (!banner) return false;
    banner->source = source;
    if (!banner->TryToShow()) return false;
    TrackingManager::IAPSource = source;
    GameEventLog::TrackIAPShow("piggy_bank", "Piggy Bank", "main_gameplay");
    return true;
}

void PiggyBannerController::Awake() {
    // Remembered before any slide moves the banner, so that Show can put it back after a slide-out
    // has left it elsewhere.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) restX_ = rect->anchoredPosition().x;
    engine::Ref<PiggyBannerController> self(this);
    if (auto* buy = LayoutContext::FindIn<engine::Button>(gameObject(), "buttonBuyPiggy"))
        buy->onClick.AddListener([self] {
            if (self) self->OnBuyClicked();
        });
}

// A popup closed mid-slide must not keep the event shield up.
void PiggyBannerController::OnDisable() {
    if (!animating_) return;
    // Killed first so that the sequence's last step cannot call EndAnim a second time. EndAnim
    // still starts the coin fly-in for a payout cut short here.
    sequence_.Kill();
    EndAnim();
}

bool PiggyBannerController::TryToShow() {
    // At 2500 coins the banner stays hidden, at 3000 it shows if the remote flag is on.
    if (FirebaseRemoteConfigMgr::piggyBanner && PiggyBankController::CanBuy()) {
        Show();
        return true;
    }
    // Needed for a banner placed earlier and still active, for example once the bank has been
    // emptied.
    Hide();
    return false;
}

void PiggyBannerController::Show() {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) rect->SetAnchoredPositionX(restX_);
    // The cast keeps the division fractional: 4500 of 6000 fills 0.75, where integer division
    // would give 0 for anything below a full bank.
    if (progressImage)
        progressImage->SetFillAmount(static_cast<float>(PiggyBankController::GetPiggybankProgress()) /
                                     PiggyBankController::kCapacity);
    if (minBoughtTMP) minBoughtTMP->SetText(std::to_string(PiggyBankController::kMinBuy));
    if (maxBoughtTMP) maxBoughtTMP->SetText(std::to_string(PiggyBankController::kCapacity));
    if (statusText) statusText->SetText("");
    for (IAPPriceText* price : gameObject()->GetComponentsInChildren<IAPPriceText>(true))
        TamselLibs::IAPUtilities::UpdateLocalizePrice(price, "");
    gameObject()->SetActive(true);
}

void PiggyBannerController::Hide() { gameObject()->SetActive(false); }

void PiggyBannerController::OnBuyClicked() {
    // Any source other than "obstacle" is treated as time up.
    if (source == "obstacle")
        OnObstacleBoughtPiggyBank();
    else
        OnTimeUpBoughtPiggyBank();
}

void PiggyBannerController::OnTimeUpBoughtPiggyBank() { Buy("time_up"); }
void PiggyBannerController::OnObstacleBoughtPiggyBank() { Buy("obstacle"); }

void PiggyBannerController::Buy(const char* purchaseSource) {
    // IAPSource is shared by all purchases, so it is set again at the click instead of relying on
    // what CheckShowIn left there.
    TrackingManager::IAPSource = purchaseSource;
    GameEventLog::TrackIAPClick("piggy_bank", "Piggy Bank", "main_gameplay");
    engine::Ref<PiggyBannerController> self(this);
    // The grant empties the bank, so the amount for the fly-in comes from LastGrantedCoins and not
    // from the progress.
    offer_banner::Buy(
        PiggyBankController::kProductKey, self, statusText,
        [self] { self->paidCoins_ = PiggyBankController::LastGrantedCoins(); }, [self] { self->Anim(); });
}

void PiggyBannerController::Anim() {
    // A second start would raise the shield again and replace the running sequence.
    if (animating_) return;
    animating_ = true;
    if (auto* shield = ScreenShield::instance()) shield->EnableEventShield();
    sequence_ = engine::Sequence::Create();
    if (progressImage) sequence_.Append(engine::DOFillAmount(progressImage.get(), 0, kFillOutSeconds));
    sequence_.AppendInterval(kPauseAfterFillSeconds);
    engine::Ref<PiggyBannerController> self(this);
    offer_banner::AppendSlideOut(sequence_, dynamic_cast<engine::RectTransform*>(transform()), [self] {
        if (!self) return;
        // EndAnim runs before Hide: it clears animating_, so an OnDisable caused by the hiding
        // returns at once and does not end the animation twice.
        self->EndAnim();
        self->Hide();
    });
    sequence_.SetTarget(this).SetUpdate(true);
}

// Reached from the end of the slide or from OnDisable. The paid amount is copied and zeroed before
// the fly-in, so one payout is shown once; with 0 coins only the shield is lowered.
void PiggyBannerController::EndAnim() {
    animating_ = false;
    if (auto* shield = ScreenShield::instance()) shield->DisableEventShield();
    AnimateResource coins;
    coins.Coin = paidCoins_;
    paidCoins_ = 0;
    if (coins.Coin <= 0) return;
    if (auto* fly = ResourcesAnimationController::Instance()) {
        fly->SetResource(coins);
        fly->StartAnimation();
    }
}

}  // namespace game
