/*
 * Ties the in-level page to the gameplay state. Showing the page subscribes it to the state
 * manager, whose transitions then reach ReactOnState and switch banner and joystick together;
 * hiding or destroying the page unsubscribes it. The blind overlay runs apart from this, driven by
 * direct show and hide calls that fade one image.
 */
#include "game/gameplay/fx/ui_persistent.h"

#include "engine/template/ads_facade.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/gameplay/level/game_play_state_manager.h"

namespace game {

void UIPersistent::Initialise() {
    if (joystick) joystick->Initialise(gameObject()->GetComponentInParent<engine::Canvas>(true));
    if (blindOverlay) {
        blindOverlay->SetAlpha(0);
        blindOverlay->gameObject()->SetActive(false);
    }
    engine::AdsFacade::AddBannerCondition(&UIPersistent::CheckBannerConfigCondition);
}

void UIPersistent::PlayShowAnimation() {
    // Showing the page twice must not subscribe it twice, since hiding unsubscribes once.
    if (subscribed_) return;
    GamePlayStateManager::Subscribe(this);
    subscribed_ = true;
}

void UIPersistent::PlayHideAnimation() {
    if (subscribed_) GamePlayStateManager::Unsubscribe(this);
    subscribed_ = false;
    UIPage::PlayHideAnimation();
}

void UIPersistent::OnDestroy() {
    // Covers a page destroyed while still shown; otherwise the manager would keep a subscriber
    // that no longer exists.
    if (subscribed_) GamePlayStateManager::Unsubscribe(this);
    subscribed_ = false;
}

void UIPersistent::ReactOnState(GamePlayState prev, GamePlayState curr) {
    if (prev == GamePlayState::Play && curr == GamePlayState::Pause) {
        HideInGameBanner();
        if (joystick) joystick->DisableMovementControl();
    } else if (prev == GamePlayState::Pause && curr == GamePlayState::Play) {
        ShowInGameBanner();
        if (joystick) joystick->EnableMovementControl();
    } else if (curr == GamePlayState::Null) {
        HideInGameBanner();
    }
}

bool UIPersistent::CheckBannerConfigCondition() { return FirebaseRemoteConfigMgr::enableBanner; }

void UIPersistent::ShowInGameBanner() {
    engine::AdsFacade::ShowBanner();
    AdjustBannerBorder(true);
}

void UIPersistent::HideInGameBanner() {
    engine::AdsFacade::HideBanner();
    AdjustBannerBorder(false);
}

void UIPersistent::AdjustBannerBorder(bool activate) {
    if (!BannerHolder) return;
    // Evaluated only at the time of the call, so a changed flag or purchase shows in the frame at
    // the next show or hide.
    const bool show = activate && !GameData::IsRemoveAds() && FirebaseRemoteConfigMgr::enableBanner &&
                      engine::AdsFacade::IsForcedAdsEnabled();
    BannerHolder->gameObject()->SetActive(show);
}

void UIPersistent::ShowBlindOverlay() {
    if (!blindOverlay) return;
    // A fade-out still running could otherwise complete later and switch the image off during this
    // fade-in.
    engine::Tweens::Kill(blindOverlay.get());
    if (!blindOverlay->gameObject()->activeSelf()) blindOverlay->gameObject()->SetActive(true);
    engine::DOFade(blindOverlay.get(), 1, 1).SetEase(engine::Ease::OutQuad);
}

void UIPersistent::HideBlindOverlay() {
    if (!blindOverlay || !blindOverlay->gameObject()->activeSelf()) return;
    engine::Tweens::Kill(blindOverlay.get());
    // The callback captures the image reference, not this page, and checks it again because the
    // image may be gone after the one-second fade.
    engine::Ref<engine::Image> img = blindOverlay;
    engine::DOFade(blindOverlay.get(), 0, 1).SetEase(engine::Ease::InQuad).OnComplete([img] {
        if (img) img->gameObject()->SetActive(false);
    });
}

}  // namespace game
