/*
 * Keeps the shop's group of event deals in step with what is on offer. Init, also run on each
 * force-update event, asks the deals port which deals exist, puts the one ending sooner first and
 * hides the whole group when nothing is left to show. WeeklyOfferBundle shows its countdown and,
 * on a tap, records which popup led the player to the shop.
 */
#include "game/shop/event_deal_offer_controller.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/tracking_manager.h"
#include "game/level/booster_info.h"
#include "game/level/boosters/state_booster_popups.h"
#include "game/shop/shop_content_controller.h"
#include "game/shop/shop_ports.h"
#include "game/shop/team_offer_widgets.h"
#include "game/ui/screens/home_view_events.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/widgets/text_behaviours.h"

namespace game {

void EventDealOfferController::Awake() {
    engine::Ref<EventDealOfferController> self(this);
    // Held until OnDestroy and not dropped on disable: Init may hide this very object, and the
    // event must still reach it to show it again.
    forceUpdate_ = HomeViewEvents::OnForceUpdate().Subscribe([self] {
        if (self) self->Init();
    });
}

void EventDealOfferController::OnDestroy() { HomeViewEvents::OnForceUpdate().Unsubscribe(forceUpdate_); }

// The list is indexed by the enum's value, so its order must follow OfferName. A name past the end
// gives null, which callers treat as no item.
engine::GameObject* EventDealOfferController::Item(OfferName name) const {
    const size_t i = static_cast<size_t>(name);
    return i < eventOfferItemOrderList.size() ? eventOfferItemOrderList[i].get() : nullptr;
}

void EventDealOfferController::Init() {
    // The plug-ins decide whether their deal is on offer now.
    if (engine::GameObject* zantor = Item(OfferName::Zantor))
        zantor->SetActive(ShopDealsPort::Get().HasDeal(static_cast<int>(OfferName::Zantor)));
    if (engine::GameObject* glimmet = Item(OfferName::Glimmet))
        glimmet->SetActive(ShopDealsPort::Get().HasDeal(static_cast<int>(OfferName::Glimmet)));
    CheckOfferOrderByTime();
    bool any = false;
    // Tests activeSelf because activeInHierarchy is false under a hidden parent, which would keep
    // a hidden group from coming back.
    for (const auto& item : eventOfferItemOrderList) any = any || (item && item->activeSelf());
    if (gameObject()->activeSelf() != any) gameObject()->SetActive(any);
    // A second test, on the container's children instead of the list; it can hide the group but
    // not show it.
    CheckActiveComponents();
    // Comes last, so that the layout reflects the final visibility and order at once.
    if (container) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(container.get());
}

void EventDealOfferController::CheckOfferOrderByTime() {
    const engine::TimeSpan zantor = ShopDealsPort::Get().RemainingTime(static_cast<int>(OfferName::Zantor));
    const engine::TimeSpan glimmet = ShopDealsPort::Get().RemainingTime(static_cast<int>(OfferName::Glimmet));
    // With 2 h left for Zantor and 5 h for Glimmet, Zantor moves to the front; equal times leave
    // the order as it is.
    if (zantor < glimmet)
        SetOfferAsFirstSibling(Item(OfferName::Zantor));
    else if (glimmet < zantor)
        SetOfferAsFirstSibling(Item(OfferName::Glimmet));
}

void EventDealOfferController::CheckActiveComponents() {
    if (!container) return;
    for (engine::Transform* child : container->children())
        if (child->gameObject()->activeInHierarchy() || child->gameObject()->activeSelf()) return;
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void EventDealOfferController::SetOfferAsFirstSibling(engine::GameObject* deal) {
    // Moves the item among its siblings only; eventOfferItemOrderList is unchanged, so lookups by
    // OfferName still hold.
    if (deal) deal->transform()->SetAsFirstSibling();
}

void EventDealOfferController::SetToolTipOverlay(bool isOverlay) {
    if (!container) return;
    for (TeamOfferInfoHelper* info : container->gameObject()->GetComponentsInChildren<TeamOfferInfoHelper>(true))
        info->isOverlayUI = isOverlay;
}

void EventDealOfferController::OnButtonOpenMissionPassClicked() {
    TrackingManager::IAPSource = "manual";
    GameEventLog::TrackIAPShow("rizi_zezi", "Mission Pass", "");
}

void WeeklyOfferBundle::SetTime(engine::TimeSpan timeTillEnd) {
    if (timerUpdater) timerUpdater->UpdateTime(timeTillEnd);
}

void WeeklyOfferBundle::OnDetailClicked() {
    // Stays "manual" when the shop was opened from none of the popups below; opened from Lives,
    // for example, it becomes "heart".
    std::string source = "manual";
    if (ShopContentController::OpenFromPopup == PopupID::TimeUp)
        source = "time_up";
    else if (ShopContentController::OpenFromPopup == PopupID::Lives)
        source = "heart";
    else if (ShopContentController::OpenFromPopup == PopupID::OutOfBox)
        source = "obstacle";
    else if (ShopContentController::OpenFromPopup == PopupID::BuyBooster) {
        auto* popups = PopupManager::I();
        auto* buy = popups ? popups->GetPopup<StateBuyBooster>(PopupID::BuyBooster) : nullptr;
        // The booster's type is read from the popup itself; without a popup manager or that popup,
        // the text for BoosterType::None is used.
        source = BoosterTypeExtensions::GetString(buy ? buy->GetBoosterType() : BoosterType::None);
    }
    // Source and placement are set before the show event, so code that reads them during logging
    // sees this tap's values.
    TrackingManager::IAPSource = source;
    TrackingManager::IAPPlacement = "shop";
    GameEventLog::TrackIAPShow("buzzing", "Weekly", "shop");
    // The weekly offer popup comes with the weekly challenge's screens.
}

}  // namespace game
