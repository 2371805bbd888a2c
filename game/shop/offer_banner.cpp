/*
 * Gives the level popups the common steps of an offer banner: building it once, buying its pack
 * and sliding it away. `Buy` passes the purchase to the store manager and, after a grant, opens
 * the confirmation, whose button leads back to the caller's `onConfirmed`. `AppendSlideOut` only
 * adds steps to the sequence it is given, with distances taken from `ScreenWidth`.
 */
#include "game/shop/offer_banner.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/shop/iap_manager.h"
#include "game/shop/popup_shop_confirm.h"
#include "game/shop/shop_screens.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"

namespace game::offer_banner {

namespace {
constexpr float kReferenceWidth = 1080;
}  // namespace

engine::GameObject* PlaceIn(GamePopup* popup, const std::string& name, const std::string& layoutPath) {
    if (!popup) return nullptr;
    if (auto* placed = LayoutContext::FindIn<engine::GameObject>(popup->gameObject(), name)) return placed;
    engine::GameObject* built = LayoutBuilder::Build(layoutPath, popup->transform());
    if (!built) {
        engine::Log::Error("OfferBanner: " + layoutPath + " builds no banner for " + popup->gameObject()->name);
        return nullptr;
    }
    // This is the name the look-up above searches for; without it, each call would build another
    // banner.
    built->name = name;
    return built;
}

float ScreenWidth(engine::RectTransform* banner) {
    auto* parent = banner ? dynamic_cast<engine::RectTransform*>(banner->parent()) : nullptr;
    const float width = parent ? parent->width() : 0;
    // A width of zero would leave the slide-out without any distance, so the reference width
    // stands in.
    return width > 0 ? width : kReferenceWidth;
}

void AppendSlideOut(engine::Sequence& sequence, engine::RectTransform* banner, std::function<void()> onDone) {
    if (banner) {
        const float width = ScreenWidth(banner);
        // With a width of 1080 the banner moves to x 216 in 0.1 s, rests 0.05 s, then moves to x
        // -1080 in 0.2 s.
        sequence.Append(engine::DOAnchorPosX(banner, kStepRightShare * width, kStepRightSeconds))
            .AppendInterval(kPauseSeconds)
            .Append(engine::DOAnchorPosX(banner, -width, kOutSeconds));
    }
    // Outside the check, so `onDone` runs even without a banner and the caller's sequence still
    // finishes.
    sequence.AppendCallback(std::move(onDone));
}

void Buy(const std::string& productKey, engine::Ref<engine::Component> banner, engine::Ref<engine::Text> status,
         std::function<void()> onGranted, std::function<void()> onConfirmed) {
    TamselLibs::IAPManager::BuyProduct(productKey,
                                       [banner, status, onGranted = std::move(onGranted),
                                        onConfirmed = std::move(onConfirmed)](TamselLibs::PurchaseOutcome outcome) {
                                           if (!banner) return;
                                           if (status) status->SetText(TamselLibs::IAPManager::OutcomeText(outcome));
                                           // The callback may run with `Pending` first and
                                           // `Granted` later; only the latter goes on, and
                                           // `AlreadyGranted` just changes the status text.
                                           if (outcome != TamselLibs::PurchaseOutcome::Granted) return;
                                           if (onGranted) onGranted();
                                           // Both statics are set before the confirmation opens,
                                           // so that its button finds this banner's callback.
                                           PopupShopConfirm::OnlyUseCallback = true;
                                           PopupShopConfirm::OnCompleteClickCallback = [banner, onConfirmed] {
                                               // Tested again, because the banner may be destroyed
                                               // while the confirmation is open.
                                               if (banner && onConfirmed) onConfirmed();
                                           };
                                           ShopStartup::OpenConfirmation();
                                       });
}

}  // namespace game::offer_banner
