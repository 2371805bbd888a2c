/*
 * Runs the panel that sells the premium pass: opening and closing tweens, the price, the list of
 * premium rewards and the purchase itself. An owner calls OnEnter to show it, Fill to load price
 * and rewards, and BindBuy to connect the buy button to the store. Whether it is open is read from
 * the panel object's active state, which lasts until the closing tween ends. On close, the owner
 * is told through onClosePopup and the popup manager through OnCloseShop.
 */
#include "game/features/missionpass/mission_pass_panel_shop.h"

#include <algorithm>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/features/missionpass/mall_pass_glue.h"
#include "game/features/missionpass/mission_pass_button.h"
#include "game/features/missionpass/mission_pass_delegates.h"
#include "game/features/missionpass/mission_pass_facades.h"
#include "game/features/missionpass/mission_pass_game_event.h"
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"
#include "game/features/missionpass/mission_pass_ledger.h"
#include "game/features/missionpass/mission_pass_model.h"
#include "game/features/missionpass/mission_pass_panels.h"
#include "game/features/missionpass/mission_pass_purchase.h"
#include "game/features/missionpass/mission_pass_support.h"
#include "game/features/missionpass/mission_pass_user_progress.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_player_prefs.h"
#include "game/ui/screens/layout_builder.h"

namespace MissionPass {

using DM = MissionPassGameEventDataManager;

// ---- shop ----

void MissionPassPanelShop::Awake() {
    // Starts closed: with the panel object inactive IsOpen is false, so an OnExit before the first
    // OnEnter does nothing.
    if (canvasGroup) canvasGroup->alpha = 0;
    if (panel) panel->SetActive(false);
    engine::Ref<MissionPassPanelShop> self(this);
    if (buttonClose)
        buttonClose->onClick.AddListener([self] {
            if (self) self->OnExit();
        });
}

bool MissionPassPanelShop::IsOpen() const { return panel && panel->activeSelf(); }

void MissionPassPanelShop::OnEnter() {
    AnalyticServiceManager::TrackOpenActivationUI();
    MissionPassAudioSystem::StopSound("open_popup");
    MissionPassAudioSystem::PlaySound("open_shop", false);
    if (canvasGroup) {
        canvasGroup->alpha = 0;
        // Input stays off until the fade-in completes, so a tap during the 0.1 second opening
        // cannot reach the buy button.
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
    if (panelMain) {
        // Stops a closing scale that is still running. Its completion callback would otherwise
        // switch off the panel being opened.
        engine::Tweens::Kill(panelMain.get());
        panelMain->SetLocalScale({0.9f, 0.9f, 1});
        engine::DOScale(panelMain.get(), 1, 0.1f);
    }
    if (panel) panel->SetActive(true);
    engine::Log::Info("Panel Shop OnEnter");
    if (canvasGroup) {
        engine::Ref<engine::CanvasGroup> group(canvasGroup.get());
        engine::DOFade(canvasGroup.get(), 1, 0.1f).OnComplete([group] {
            if (!group) return;
            group->interactable = true;
            group->blocksRaycasts = true;
        });
    }
}

void MissionPassPanelShop::OnExit() {
    if (!IsOpen()) return;
    if (panelMain) engine::Tweens::Kill(panelMain.get());
    if (canvasGroup) {
        // Input goes off first, so no purchase can be started on a panel that is fading out.
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
        engine::DOFade(canvasGroup.get(), 0, fadeOutDuration);
    }
    engine::Ref<MissionPassPanelShop> self(this);
    // Runs when the shrink ends. The object has to stay active until then for the tween to be
    // visible, and the Ref is checked because the panel may be destroyed in the meantime.
    auto closed = [self] {
        if (!self) return;
        if (self->panel) self->panel->SetActive(false);
        MissionPassPopupMainManager::OnCloseShop();
    };
    if (panelMain)
        engine::DOScale(panelMain.get(), 0.9f, fadeOutDuration).OnComplete(closed);
    else
        closed();
    MissionPassAudioSystem::StopSound("open_shop");
    // The callback is moved out and the member cleared before the call, so it runs once, and a
    // handler that sets a new onClosePopup does not have it wiped afterwards. It runs as the
    // closing tween starts, not when it ends.
    if (auto done = std::move(onClosePopup)) {
        onClosePopup = nullptr;
        done();
    }
}

// Lays the rewards out in centred rows under the parent. Slot number `next` runs through all rows
// and picks both the total and the pooled item. Slots beyond the new count stay hidden.
void MissionPassPanelShop::CreateListReward(const std::vector<RewardData>& totals) {
    // Items are kept and reused across openings; the rebuild hides them all first.
    for (auto& item : _items)
        if (item) item->SetActive(false);
    if (!parentLayoutGroup) return;
    const std::vector<int> sizes = ShopRewardList::RowSizes(static_cast<int>(totals.size()), maximumItemPerRow);
    constexpr float itemWidth = 170, rowHeight = 170;
    size_t next = 0;
    for (size_t row = 0; row < sizes.size(); ++row) {
        const float y = -rowHeight * (static_cast<float>(row) + 0.5f);
        for (int k = 0; k < sizes[row]; ++k, ++next) {
            // A slot needs a new item when the pool is too short or its object has been destroyed.
            // In the second case the slot is refilled in place, so the numbering of the others
            // holds.
            if (next >= _items.size() || !_items[next]) {
                const auto path = MissionPassGameEventManager::GetVariantPrefabPath("MissionPassRewardItem");
                engine::GameObject* made = path ? engine::InstantiatePrefab(*path, parentLayoutGroup.get()) : nullptr;
                if (!made) {
                    engine::Log::Error("MissionPassPanelShop: no reward item template MissionPassRewardItem");
                    // The items placed so far stay visible, and the rest of the list is left out.
                    return;
                }
                if (next < _items.size())
                    _items[next] = made;
                else
                    _items.emplace_back(made);
            }
            engine::GameObject* item = _items[next].get();
            item->transform()->SetLocalScale({1, 1, 1});
            item->SetActive(true);
            item->name = "Reward" + std::to_string(next);
            const RewardData& total = totals[next];
            SetRewardIcon(item, "Icon", MissionPassCellRules::IconOf(total.RewardType.RewardName));
            if (auto* t = game::LayoutContext::FindIn<engine::Text>(item, "Amount"))
                t->SetText(RewardAmountText(total));
            // Each row is centred on x = 0: three items sit at -170, 0 and 170, four at -255, -85,
            // 85 and 255. The first row's y is -85 and the second's -255.
            if (auto* rt = dynamic_cast<engine::RectTransform*>(item->transform()))
                rt->SetAnchoredPosition(
                    {itemWidth * (static_cast<float>(k) - static_cast<float>(sizes[row] - 1) * 0.5f), y});
        }
    }
}

// Without a check point model every total stays at zero and is dropped by Totals, so the list
// comes out empty rather than failing.
void MissionPassPanelShop::Fill() {
    if (textPrice) TamselLibs::IAPManager::SetPrice(textPrice.get(), MissionPassPurchase::kProductKey, "", nullptr);
    MissionPassCheckPointManager* model = DM::CheckPointManager();
    const MissionPassConfigData* data = MissionPassGameEventManager::GetConfigData();
    static const std::vector<MissionPassCheckPoint> none;
    CreateListReward(ShopRewardList::Totals(model && model->GetCheckPoints() ? *model->GetCheckPoints() : none,
                                            data ? data->ItemIndexesInShop : std::vector<std::string>{},
                                            MissionPassRewardTypeManager::GetRewardTypes()));
}

// Adds a listener on each call and removes none, so bind a panel once: two bindings would make one
// tap start two purchases.
void MissionPassPanelShop::BindBuy(bool inContinue, std::function<void(bool granted)> onOutcome) {
    if (!buttonBuy) return;
    engine::Ref<MissionPassPanelShop> self(this);
    buttonBuy->onClick.AddListener([self, inContinue, onOutcome] {
        if (!self || !self->buttonBuy) return;
        if (inContinue)
            BuyMallPassButton::OnClickButtonBuyVipPassInContinue();
        else
            BuyMallPassButton::OnClickButtonBuyVipPass();
        // The pass turns premium when the store's grant is recorded, never here.
        self->buttonBuy->SetInteractable(false);
        MissionPassPurchase::Buy([self, onOutcome](TamselLibs::PurchaseOutcome outcome) {
            // If the panel is gone by the time the store answers, onOutcome is not called either,
            // so nothing vital may depend on it.
            if (!self) return;
            if (self->buttonBuy) self->buttonBuy->SetInteractable(true);
            // A pass the store had already granted counts as success, so the caller reacts as it
            // would to a new purchase.
            if (onOutcome)
                onOutcome(outcome == TamselLibs::PurchaseOutcome::Granted ||
                          outcome == TamselLibs::PurchaseOutcome::AlreadyGranted);
        });
    });
}

void MissionPassPanelShop::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* s = go->AddComponent<MissionPassPanelShop>();
    s->canvasGroup = go->GetComponent<engine::CanvasGroup>();
    ctx.Read(fields, "maximumItemPerRow", s->maximumItemPerRow);
    ctx.Part<engine::GameObject>(fields, "panel", s, [s](engine::GameObject* g) { s->panel = g; });
    ctx.Part<engine::RectTransform>(fields, "panelMain", s, [s](engine::RectTransform* t) { s->panelMain = t; });
    ctx.Part<engine::Button>(fields, "buttonBuy", s, [s](engine::Button* b) { s->buttonBuy = b; });
    ctx.Part<engine::Text>(fields, "price", s, [s](engine::Text* t) { s->textPrice = t; });
    ctx.Part<engine::Button>(fields, "buttonClose", s, [s](engine::Button* b) { s->buttonClose = b; });
    ctx.Part<engine::RectTransform>(fields, "rewards", s, [s](engine::RectTransform* t) { s->parentLayoutGroup = t; });
}

}  // namespace MissionPass
