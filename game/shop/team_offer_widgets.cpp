/*
 * Runs the team offer's widgets outside its popup and ties them to the static state in
 * `StateTeamOffer`. The home button, shop bundles and countdowns hand themselves to it when they
 * wake or start, and it then shows, hides or retexts them. The home button's frame update is what
 * moves the offer forward, so that button has to stay active even while it can't be seen. The
 * purchase rows and the team badge are not pushed to; they poll on short timers of their own.
 */
#include "game/shop/team_offer_widgets.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/services/real_time_manager.h"
#include "game/data/game_data.h"
#include "game/shop/event_deal_offer_controller.h"
#include "game/shop/shop_ports.h"
#include "game/shop/state_team_offer.h"
#include "game/ui/widgets/text_behaviours.h"
#include "game/ui/widgets/tool_tip_control.h"

namespace game {

namespace {
engine::Ref<TeamOfferEventDealOfferHelper> g_block;
engine::StaticReset reset{[] { g_block.reset(); }};

// Calls `SetActive` only on a real change, so polling callers can repeat it freely; a null object
// is ignored.
void SetShown(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}
}  // namespace

// ---- home button ----

void TeamOfferHomeBtn::Start() {
    // Hidden before it subscribes, so the button stays unseen until the offer enables it.
    SetEnable(false);
    StateTeamOffer::SubscribeHomeBtn(this);
}

void TeamOfferHomeBtn::Update() {
    StateTeamOffer::UpdateWidgets(engine::Time::deltaTime, WeeklyChallenge::RealTimeManager::GetRealCurrentTime());
}

// Hides through the graphic, layout and canvas group instead of deactivating the object: an
// inactive object gets no `Update`, and the offer would stop advancing.
void TeamOfferHomeBtn::SetEnable(bool isEnable) {
    enabled_ = isEnable;
    if (btnGraphic) btnGraphic->SetEnabled(isEnable);
    if (layoutElement) layoutElement->ignoreLayout = !isEnable;
    if (canvasGroup) {
        canvasGroup->alpha = isEnable ? 1.f : 0.f;
        canvasGroup->interactable = isEnable;
        canvasGroup->blocksRaycasts = isEnable;
    }
    // Only switched off here; enabling leaves the blur as it was, so the locked look has to be set
    // by the caller.
    if (!isEnable && blurBlock) blurBlock->SetActive(false);
    const int level = StateTeamOffer::LevelShowTeamOffer();
    // Reaching the level exactly counts: with a required level of 25, level 24 shows "Lvl 25" and
    // level 25 shows the time.
    const bool reached = GameData::GetCurrentDisplayLevel() >= level;
    if (_txtTime) SetShown(_txtTime->gameObject(), reached);
    if (_txtLock) {
        SetShown(_txtLock->gameObject(), !reached);
        _txtLock->SetText("Lvl " + std::to_string(level));
    }
}

// ---- shop bundle ----

// Registered at wake: the shop may hide its block before a first frame would start it.
void TeamOfferBundleInShop::Awake() {
    StateTeamOffer::SubscribeBundleInShop(this);
    if (!StateTeamOffer::IsInit()) gameObject()->SetActive(false);
}

// ---- purchases left ----

void TeamOfferBundleBoughtCount::Start() {
    engine::Canvas* top = nullptr;
    // Climbs to the root without stopping at the first match, so the outermost canvas wins; with
    // none found, `Update` never skips a refresh.
    for (engine::Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<engine::Canvas>()) top = c;
    _parentCanvas = top;
    engine::Ref<TeamOfferBundleBoughtCount> self(this);
    if (btnIAP)
        btnIAP->onClick.AddListener([self] {
            if (!self) return;
            // Refreshes on every outcome, and tests `self` again because the answer may arrive
            // after this row is gone.
            StateTeamOffer::BuyBundle(self->bundle, [self](TamselLibs::PurchaseOutcome) {
                if (self) self->Refresh();
            });
        });
    Refresh();
}

void TeamOfferBundleBoughtCount::Update() {
    timer_ += engine::Time::deltaTime;
    if (timer_ < kRefreshSeconds) return;
    timer_ = 0;
    if (_parentCanvas && !_parentCanvas->enabled()) return;
    Refresh();
}

void TeamOfferBundleBoughtCount::Refresh() {
    const int count = StateTeamOffer::GetCountBoughtBundle(bundle);
    const int limit = StateTeamOffer::limitBuyBundle;
    if (txtLimit) txtLimit->SetText(limit < 1 ? "" : StateTeamOffer::AvailableText(bundle));
    if (txtPrice) txtPrice->SetAnchoredPosition(limit < 1 ? pos1 : pos2);
    // A limit of 0 never sells out. With a limit of 3, a count of 2 keeps the buy button and a
    // count of 3 swaps in the limit button.
    const bool soldOut = limit != 0 && count >= limit;
    if (btnIAP) SetShown(btnIAP->gameObject(), !soldOut);
    SetShown(btnLimit.get(), soldOut);
}

// ---- countdown ----

void TeamOfferTimerControl::Awake() { StateTeamOffer::SubscribeTimer(this); }

void TeamOfferTimerControl::SetText(const std::string& text) {
    if (timerUpdater && timerUpdater->timer) timerUpdater->timer->SetText(text);
}

// ---- event-deal block ----

TeamOfferEventDealOfferHelper* TeamOfferEventDealOfferHelper::instance() { return g_block.get(); }

void TeamOfferEventDealOfferHelper::Awake() { g_block = this; }

void TeamOfferEventDealOfferHelper::OnEnable() {
    if (eventDealOfferController) eventDealOfferController->CheckActiveComponents();
}

void TeamOfferEventDealOfferHelper::OnDestroy() {
    // Clears the pointer only if it is still this block, so a late destroy can't drop a newer
    // block that has since woken.
    if (g_block.get() == this) g_block.reset();
}

// ---- info button ----

void TeamOfferInfoHelper::OnClickInfoBtn(int index) {
    static const char* kMinutes[3] = {"60m", "30m", "15m"};
    if (!tooltipPos) {
        engine::Log::Error("Null Transform: TeamOfferHelper.tooltipPos");
        return;
    }
    std::string text = "Each team member gets <sprite name=\"HeartMinutes\">";
    // An index outside 0 to 2 leaves the message without minutes; index 1 appends "30m".
    if (index >= 0 && index < 3) text += kMinutes[index];
    if (ToolTipControl* tip = engine::FindObjectOfType<ToolTipControl>()) {
        tip->ShowMessage(tooltipPos.get(), text, isOverlayUI, offset, false);
        return;
    }
    // No tooltip in the scene: the bundle's own line says it.
    if (tooltipText) {
        tooltipText->SetText(text);
        SetShown(tooltipText->gameObject(), true);
    }
}

// ---- team badge ----

void TeamOfferGetTeamBadgeHelper::LateUpdate() {
    timeCount_ += engine::Time::deltaTime;
    if (timeCount_ < kRefreshSeconds) return;
    timeCount_ = 0;
    ShopTeamPort& team = ShopTeamPort::Get();
    if (!team.HasTeamInfo()) {
        if (imgLoading) SetShown(imgLoading->gameObject(), false);
        if (imgTeamBadge) SetShown(imgTeamBadge->gameObject(), true);
        return;
    }
    const std::string id = team.TeamBadgeId();
    // An unchanged id ends the step here, so the images are touched only when the team's badge
    // changes.
    if (id == badgeId) return;
    badgeId = id;
    if (imgTeamBadge) SetShown(imgTeamBadge->gameObject(), true);
    if (imgLoading) SetShown(imgLoading->gameObject(), false);
}

}  // namespace game
