/*
 * Shows one of two purchase banners in a popup and slides it away after a purchase. CheckShowIn
 * places the controller and lets TryToShow decide; Show then picks the form and records it in
 * banner_. A tap goes through Buy to the shared offer code, which gets Anim as its confirmation
 * callback. Anim raises the event shield and EndAnim lowers it, whether the slide finishes or the
 * object is disabled halfway.
 */
#include "game/shop/double_pack_banner_controller.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/analytics/game_event_log.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/shop/iap_price_text.h"
#include "game/shop/offer_banner.h"
#include "game/shop/shop_ports.h"
#include "game/shop/shop_special_offer.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/screen_shield.h"

namespace game {

namespace {
void SetShown(engine::RectTransform* rect, bool shown) {
    if (rect && rect->gameObject()->activeSelf() != shown) rect->gameObject()->SetActive(shown);
}
bool Shown(const engine::Ref<engine::RectTransform>& rect) { return rect && rect->gameObject()->activeSelf(); }
}  // namespace

bool DoublePackBannerController::CheckShowIn(GamePopup* popup) {
    engine::GameObject* placed = offer_banner::PlaceIn(popup, kObjectName, kLayout);
    auto* banner = placed ? placed->GetComponent<DoublePackBannerController>() : nullptr;
    return banner && banner->TryToShow();
}

void DoublePackBannerController::Awake() {
    engine::Ref<DoublePackBannerController> self(this);
    auto bind = [&](engine::RectTransform* form, void (DoublePackBannerController::*handler)()) {
        // Each form has its own child named "Buy", so the search is limited to that form.
        auto* buy = form ? LayoutContext::FindIn<engine::Button>(form->gameObject(), "Buy") : nullptr;
        if (buy)
            buy->onClick.AddListener([self, handler] {
                // Checked at the time of the tap, since the listener may outlive the controller.
                if (self) (self.get()->*handler)();
            });
    };
    bind(doublePackBanner.get(), &DoublePackBannerController::OnComplimentBoughtDoublePack);
    bind(doublePack2Banner.get(), &DoublePackBannerController::OnComplimentBoughtSpecialNoAds);
}

void DoublePackBannerController::OnDisable() {
    if (!animating_) return;
    sequence_.Kill();
    // Called directly instead of relying on the killed slide's end callback; otherwise the event
    // shield could stay up and the coins would not fly.
    EndAnim();
}

// The conditions are read afresh on each call, so a banner shown earlier is hidden once one of
// them fails.
bool DoublePackBannerController::TryToShow() {
    if (FirebaseRemoteConfigMgr::doubleBanner && SpecialOfferController::CanShowSpecialOffer() &&
        !GameData::HasNotShownInterBefore()) {
        Show();
        return true;
    }
    Hide();
    return false;
}

void DoublePackBannerController::Show() {
    // Clears any sideways offset from an earlier showing. The y is left alone, so shifts made by
    // AdjustHeight remain.
    for (auto* rect : {doublePackBanner.get(), doublePack2Banner.get()})
        if (rect) rect->SetAnchoredPositionX(0);
    const bool formOne = SpecialOfferController::ShouldShowDouble();
    SetShown(doublePackBanner.get(), formOne);
    SetShown(doublePack2Banner.get(), !formOne);
    banner_ = formOne ? doublePackBanner : doublePack2Banner;
    if (statusText) statusText->SetText("");
    for (IAPPriceText* price : gameObject()->GetComponentsInChildren<IAPPriceText>(true))
        TamselLibs::IAPUtilities::UpdateLocalizePrice(price, "");
    gameObject()->SetActive(true);
}

// Hides the two forms but leaves the controller's own object active, so this does not trigger
// OnDisable.
void DoublePackBannerController::Hide() {
    SetShown(doublePackBanner.get(), false);
    SetShown(doublePack2Banner.get(), false);
}

// Changes only banner_, the form that ActiveBanner returns and Anim slides; neither form is shown
// or hidden. The choice follows the visible form, so a second call gives the same result, and with
// none visible banner_ is kept.
void DoublePackBannerController::SwitchBanner() {
    if (Shown(doublePackBanner))
        banner_ = doublePack2Banner;
    else if (Shown(doublePack2Banner))
        banner_ = doublePackBanner;
}

// Shifts add up: two calls with 50 move both forms by 100.
void DoublePackBannerController::AdjustHeight(float distance) {
    for (auto* rect : {doublePackBanner.get(), doublePack2Banner.get()})
        if (rect) rect->SetAnchoredPositionY(rect->anchoredPosition().y + distance);
}

void DoublePackBannerController::OnComplimentBoughtDoublePack() { Buy("Double Pack"); }
void DoublePackBannerController::OnComplimentBoughtSpecialNoAds() { Buy("Double Pack 2"); }

void DoublePackBannerController::Buy(const char* productKey) {
    // Logged on the tap, before the store is asked, so it counts attempts and not purchases.
    GameEventLog::TrackRemoveAdsDoublePack("iap_cta_click");
    engine::Ref<DoublePackBannerController> self(this);
    offer_banner::Buy(
        productKey, self, statusText, [] { ShopHomePort::Get().UpdateSpecialOffer(); }, [self] { self->Anim(); });
}

void DoublePackBannerController::Anim() {
    // Keeps one EnableEventShield for each DisableEventShield when a confirmation arrives during
    // the slide.
    if (animating_) return;
    animating_ = true;
    if (auto* shield = ScreenShield::instance()) shield->EnableEventShield();
    // Remembered for EndAnim, which starts the flight only if form 1 was showing when the slide
    // began.
    flyCoins_ = Shown(doublePackBanner);
    if (flyCoins_)
        if (auto* fly = ResourcesAnimationController::Instance()) {
            AnimateResource coins;
            // The amount for the flight only; no coins are credited here.
            coins.Coin = kFormOneCoins;
            fly->SetResource(coins);
        }
    sequence_ = engine::Sequence::Create();
    engine::Ref<DoublePackBannerController> self(this);
    offer_banner::AppendSlideOut(sequence_, banner_.get(), [self] {
        if (!self) return;
        self->EndAnim();
        self->Hide();
    });
    sequence_.SetTarget(this).SetUpdate(true);
}

void DoublePackBannerController::EndAnim() {
    animating_ = false;
    if (auto* shield = ScreenShield::instance()) shield->DisableEventShield();
    if (!flyCoins_) return;
    // Cleared before the start so that one slide launches one flight.
    flyCoins_ = false;
    if (auto* fly = ResourcesAnimationController::Instance()) fly->StartAnimation();
}

}  // namespace game
