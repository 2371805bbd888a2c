#include "game/offers/zantor/zantor_views.h"

#include "engine/core/time.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/offers/offer_plugins.h"
#include "game/ui/screens/layout_builder.h"

namespace ZantorPlugin {

std::string ItemLine(const std::string& itemName, bool isUseBuffTime, int amount, int minToBuff) {
    std::string name = itemName;
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (name == "ExtraTime") name = "Extra Time";
    if (isUseBuffTime) return name + " " + DateTimeManager::ConvertMinToHourMin(minToBuff);
    return name + " x" + std::to_string(amount);
}

void ZantorTimeCount::Update() {
    _untilTick -= engine::Time::unscaledDeltaTime;
    if (_untilTick > 0) return;
    _untilTick = 1.0f;
    const engine::TimeSpan left = DateTimeManager::GetEventRemainingTimeSpan();
    if (left.Seconds() < 0) {
        // The window ran out: the deal checks again (and hides or refreshes its screens).
        if (ZantorManager* m = engine::FindObjectOfType<ZantorManager>()) m->ReInitAfterEndTime();
        return;
    }
    if (timeCountTMP) timeCountTMP->SetText(DateTimeManager::FormatRemaining(left));
}

void ZantorTimeCount::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<ZantorTimeCount>();
    ctx.Part<engine::Text>(fields, "timeCountTMP", c, [c](engine::Text* t) { c->timeCountTMP = t; });
}

void ZantorPopup::Awake() {
    if (buttonBuy)
        buttonBuy->onClick.AddListener([] {
            if (ZantorManager* m = engine::FindObjectOfType<ZantorManager>()) m->OnPurchaseBtnClick();
        });
    if (buttonClose)
        buttonClose->onClick.AddListener([] {
            if (ZantorManager* m = engine::FindObjectOfType<ZantorManager>()) m->OnExitBtnClick();
        });
}

void ZantorPopup::SetData(const DealDetailDto& pack, float discountTag, const std::string& price) {
    if (coinText) coinText->SetText(pack.coinClaim > 0 ? "x" + std::to_string(pack.coinClaim) : "");
    if (heartText)
        heartText->SetText(pack.heartBuffTimeInMin > 0
                               ? "Lives " + DateTimeManager::ConvertMinToHourMin(pack.heartBuffTimeInMin)
                               : "");
    std::string items;
    for (const ItemDto& i : pack.itemList)
        items += (items.empty() ? "" : "\n") + ItemLine(i.itemName, i.isUseBuffTime, i.amount, i.minToBuff);
    // Lines the pack does not fill are cleared, never left from an earlier pack.
    if (itemsText) itemsText->SetText(items);
    if (discountText) discountText->SetText(std::to_string(static_cast<int>(discountTag)) + "%\nOFF");
    if (priceText) priceText->SetText(price);
}

void ZantorBanner::Awake() {
    if (purchaseBtn)
        purchaseBtn->onClick.AddListener([] {
            ZantorManager* m = engine::FindObjectOfType<ZantorManager>();
            if (m && !m->IsTouchBlocked()) m->OnPurchaseBtnClick();
        });
}

void ZantorBanner::SetData(const DealDetailDto& pack, const std::string& price) {
    if (coinAmountTMP) coinAmountTMP->SetText(pack.coinClaim > 0 ? "x" + std::to_string(pack.coinClaim) : "");
    if (heartAmountTMP)
        heartAmountTMP->SetText(
            pack.heartBuffTimeInMin > 0 ? DateTimeManager::ConvertMinToHourMin(pack.heartBuffTimeInMin) : "");
    std::string items;
    for (const ItemDto& i : pack.itemList)
        items += (items.empty() ? "" : "  ") + ItemLine(i.itemName, i.isUseBuffTime, i.amount, i.minToBuff);
    if (itemsTMP) itemsTMP->SetText(items);
    if (priceTMP) priceTMP->SetText(price);
}

void ZantorBanner::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* b = go->AddComponent<ZantorBanner>();
    ctx.Part<engine::Text>(fields, "coinAmountTMP", b, [b](engine::Text* t) { b->coinAmountTMP = t; });
    ctx.Part<engine::Text>(fields, "heartAmountTMP", b, [b](engine::Text* t) { b->heartAmountTMP = t; });
    ctx.Part<engine::Text>(fields, "itemsTMP", b, [b](engine::Text* t) { b->itemsTMP = t; });
    ctx.Part<engine::Text>(fields, "priceTMP", b, [b](engine::Text* t) { b->priceTMP = t; });
    ctx.Part<engine::Button>(fields, "purchaseBtn", b, [b](engine::Button* t) { b->purchaseBtn = t; });
}

void ZantorPopup::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* p = go->AddComponent<ZantorPopup>();
    ctx.Part<engine::Text>(fields, "coinText", p, [p](engine::Text* t) { p->coinText = t; });
    ctx.Part<engine::Text>(fields, "heartText", p, [p](engine::Text* t) { p->heartText = t; });
    ctx.Part<engine::Text>(fields, "itemsText", p, [p](engine::Text* t) { p->itemsText = t; });
    ctx.Part<engine::Text>(fields, "discountText", p, [p](engine::Text* t) { p->discountText = t; });
    ctx.Part<engine::Text>(fields, "priceText", p, [p](engine::Text* t) { p->priceText = t; });
    ctx.Part<engine::Button>(fields, "buttonBuy", p, [p](engine::Button* b) { p->buttonBuy = b; });
    ctx.Part<engine::Button>(fields, "buttonClose", p, [p](engine::Button* b) { p->buttonClose = b; });
}

}  // namespace ZantorPlugin
