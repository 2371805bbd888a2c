/*
 * Finishes a confirmed purchase along one of several exits. The caller leaves its wishes in static
 * fields, and OnCompleteClick uses them up: a callback alone, or an optional callback followed by
 * the in-level exit, the fly-in on the home view, or a plain close. The resources to fly in must
 * already be set on ResourcesAnimationController, since its state decides between the last two.
 */
#include "game/shop/popup_shop_confirm.h"

#include "engine/core/static_reset.h"
#include "engine/tween/tweens.h"
#include "engine/ui/selectable.h"
#include "game/audio/audio_system.h"
#include "game/data/heart_events.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/view_manager.h"

namespace {
constexpr float kFlyInDelay = 0.1f;

// These fields are static and would outlive a popup instance, so a callback left over could
// otherwise run for a later purchase. FbInviteDue is not touched here.
engine::StaticReset reset{[] {
    PopupShopConfirm::OnCompleteClickInGameView().Clear();
    PopupShopConfirm::OnCompleteClickCallback = nullptr;
    PopupShopConfirm::OnlyUseCallback = false;
    PopupShopConfirm::IsIgnoreShowFBInviteWhenOnlyUseCallback = false;
}};
}  // namespace

// The event itself lives in HeartEvents, so subscribers there and here share one list.
engine::Event<>& PopupShopConfirm::OnCompleteClickInGameView() {
    return game::HeartEvents::OnCompleteClickInGameView();
}

void PopupShopConfirm::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    game::ReadGamePopupFields(go->AddComponent<PopupShopConfirm>(), fields, ctx);
}

void PopupShopConfirm::Awake() {
    engine::Ref<PopupShopConfirm> self(this);
    if (auto* button = game::FindPart<engine::Button>(this, "Panel/Collect"))
        button->onClick.AddListener([self] {
            if (self) self->OnCompleteClick();
        });
}

void PopupShopConfirm::OnEnter(bool isAnim, bool isSlide) {
    (void)isSlide;
    // The slide request is dropped: the base always gets false.
    game::GamePopup::OnEnter(isAnim, false);
    game::AudioSystem::PlaySFX("Grab Coins", 1);
}

void PopupShopConfirm::OnCompleteClick() {
    auto* popups = game::PopupManager::I();
    auto close = [popups] {
        if (popups) popups->ClosePopup(game::PopupID::ShopConfirm, true);
    };
    if (OnlyUseCallback) {
        // The callback is moved out and the flags are cleared before it runs, so it can register a
        // new one-shot action without having it wiped here. The explicit nullptr is needed because
        // a moved-from std::function has no guaranteed state.
        auto callback = std::move(OnCompleteClickCallback);
        OnCompleteClickCallback = nullptr;
        OnlyUseCallback = false;
        IsIgnoreShowFBInviteWhenOnlyUseCallback = false;
        if (callback) callback();
        close();
        return;
    }
    // Without OnlyUseCallback the callback is an extra step, and the normal exit below still
    // follows.
    if (auto callback = std::move(OnCompleteClickCallback)) {
        OnCompleteClickCallback = nullptr;
        callback();
    }
    auto* fly = ResourcesAnimationController::Instance();
    auto* views = game::ViewManager::I();
    // Inside a level there is no view change and no fly-in: the coin display is updated, then the
    // level screens are told after the popup has closed.
    if (views && views->IsInGameView()) {
        if (fly) fly->UpdateCoinQuantity();
        close();
        InvokeOnCompleteClickInGameView();
        return;
    }
    // Something is waiting to fly in, so the home view comes up and the popups close first. The
    // animation starts 0.1 seconds later and fetches the controller again, since it may be gone by
    // then.
    if (fly && !fly->CheckResourceIsDefault()) {
        if (views) views->ChangeToView(game::ViewID::Home, 0);
        close();
        if (popups) popups->CloseAllPopups();
        ShowFbInviteIfDue();
        engine::Tweens::DelayedCall(
            kFlyInDelay,
            [] {
                if (auto* f = ResourcesAnimationController::Instance()) f->StartAnimation();
            },
            true);
        return;
    }
    if (fly) fly->UpdateCoinQuantity();
    close();
    ShowFbInviteIfDue();
}

void PopupShopConfirm::ShowFbInviteIfDue() {
    // An empty std::function would throw when called, so it is tested first. Asking uses the day
    // up, which is why the question comes last and is followed directly by the popup.
    if (!FbInviteDue || !FbInviteDue()) return;
    if (auto* popups = game::PopupManager::I()) popups->LoadPopup(game::PopupID::FbGroupInvite);
}
