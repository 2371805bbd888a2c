#include "game/shop/piggy_banner_controller.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/tracking_manager.h"
#include "game/app/resources_animation_controller.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/shop/iap_manager.h"
#include "game/shop/piggy_bank_controller.h"
#include "game/shop/popup_shop_confirm.h"
#include "game/shop/shop_screens.h"

namespace game {

bool PiggyBannerController::TryToShow() {
    if (FirebaseRemoteConfigMgr::piggyBanner && PiggyBankController::CanBuy()) {
        Show();
        return true;
    }
    Hide();
    return false;
}

void PiggyBannerController::Show() {
    if (progressImage)
        progressImage->SetFillAmount(static_cast<float>(PiggyBankController::GetPiggybankProgress()) /
                                     PiggyBankController::kCapacity);
    if (minBoughtTMP) minBoughtTMP->SetText(std::to_string(PiggyBankController::kMinBuy));
    if (maxBoughtTMP) maxBoughtTMP->SetText(std::to_string(PiggyBankController::kCapacity));
    gameObject()->SetActive(true);
}

void PiggyBannerController::Hide() { gameObject()->SetActive(false); }

void PiggyBannerController::OnTimeUpBoughtPiggyBank() { Buy("time_up"); }
void PiggyBannerController::OnObstacleBoughtPiggyBank() { Buy("obstacle"); }

void PiggyBannerController::Buy(const char* source) {
    TrackingManager::IAPSource = source;
    GameEventLog::TrackIAPClick("piggy_bank", "Piggy Bank", "main_gameplay");
    engine::Ref<PiggyBannerController> self(this);
    TamselLibs::IAPManager::BuyProduct(PiggyBankController::kProductKey, [self](TamselLibs::PurchaseOutcome outcome) {
        if (!self) return;
        if (self->statusText) self->statusText->SetText(TamselLibs::IAPManager::OutcomeText(outcome));
        if (outcome != TamselLibs::PurchaseOutcome::Granted) return;
        self->paidCoins_ = PiggyBankController::LastGrantedCoins();
        PopupShopConfirm::OnlyUseCallback = true;
        PopupShopConfirm::OnCompleteClickCallback = [self] {
            if (self) self->Anim();
        };
        ShopStartup::OpenConfirmation();
    });
}

void PiggyBannerController::Anim() {
    AnimateResource coins;
    coins.Coin = paidCoins_;
    if (progressImage) progressImage->SetFillAmount(0);
    Hide();
    if (auto* fly = ResourcesAnimationController::Instance()) {
        fly->SetResource(coins);
        fly->StartAnimation();
    }
}

}  // namespace game
