/*
 * Shows a deal pack in two forms, a popup with one picture cell per item and a banner with the
 * items as one line of text, and runs the countdown beside them. Layout readers add each component
 * and hand over setters for its parts; the code then tests every part before use, so a layout may
 * leave some out. `SetData` rewrites the texts in full for each pack. Taps and the end of the
 * countdown go to the `ZantorManager` found at that moment, and do nothing when there is none.
 */
#include "game/offers/zantor/zantor_views.h"

#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/services/local_resource_manager.h"
#include "game/offers/offer_plugins.h"
#include "game/ui/screens/layout_builder.h"

namespace ZantorPlugin {

// "magnet" with amount 3 gives "Magnet x3"; "extraTime" with 90 buff minutes gives "Extra Time 1h
// 30m". For a timed item the amount is ignored.
std::string ItemLine(const std::string& itemName, bool isUseBuffTime, int amount, int minToBuff) {
    std::string name = itemName;
    // The cast to unsigned char is needed because `toupper` is undefined for negative values,
    // which a plain char can hold.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    // Compared after the first letter was raised, hence the capital E.
    if (name == "ExtraTime") name = "Extra Time";
    if (isUseBuffTime) return name + " " + DateTimeManager::ConvertMinToHourMin(minToBuff);
    return name + " x" + std::to_string(amount);
}

// The match is case-sensitive and expects the names as the pack table spells them, before
// `ItemLine` changes them. An unknown name gives an empty text, which `ShowItems` turns into no
// picture.
std::string ItemSprite(const std::string& itemName) {
    static const std::vector<std::pair<std::string, std::string>> kSprites = {{"magnet", "Booster_Magnet"},
                                                                              {"undo", "Booster_Compass"},
                                                                              {"freeze", "Booster_Freeze"},
                                                                              {"lightning", "Booster_Lightning"},
                                                                              {"extraTime", "Booster_ExtraTime"}};
    for (const auto& [name, sprite] : kSprites)
        if (name == itemName) return sprite;
    return "";
}

// Fills the row in two passes: the first creates or reuses a cell for each item, the second hides
// cells left over from a longer pack. An empty list hides them all.
void ShowItems(engine::GameObject* row, const std::vector<ItemDto>& items) {
    using engine::GameObject;
    constexpr float kCell = 150, kStep = 170;
    engine::Transform* t = row->transform();
    // The cells are made once and reused: "Item0".."ItemN" under the row.
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string name = "Item" + std::to_string(i);
        engine::Transform* cell = t->Find(name);
        // The name is the only link to an existing cell, and its children are found by name too,
        // so the names used here and in the lookups below must stay the same.
        if (!cell) {
            GameObject* go = GameObject::Create(name, t);
            go->AddComponent<engine::RectTransform>()->SetSizeDelta({kCell, kCell + 50});
            GameObject* icon = GameObject::Create("Icon", go->transform());
            auto* iconRect = icon->AddComponent<engine::RectTransform>();
            iconRect->SetSizeDelta({kCell * 0.8f, kCell * 0.8f});
            iconRect->SetAnchoredPosition({0, 25});
            auto* img = icon->AddComponent<engine::Image>();
            img->preserveAspect = true;
            // The picture takes no pointer hits, so it cannot catch a tap meant for something
            // behind it.
            img->raycastTarget = false;
            GameObject* mark = GameObject::Create("Infinite", go->transform());
            auto* markRect = mark->AddComponent<engine::RectTransform>();
            markRect->SetSizeDelta({56, 56});
            markRect->SetAnchoredPosition({kCell * 0.36f, kCell * 0.5f});
            auto* markImg = mark->AddComponent<engine::Image>();
            markImg->sprite = game::LocalResourceManager::GetSprite("uicommon", "Icon_Infinity");
            markImg->raycastTarget = false;
            GameObject* amount = GameObject::Create("Amount", go->transform());
            auto* amountRect = amount->AddComponent<engine::RectTransform>();
            amountRect->SetSizeDelta({kCell + 40, 56});
            amountRect->SetAnchoredPosition({0, -kCell * 0.5f});
            auto* text = amount->AddComponent<engine::Text>();
            text->SetFontSize(40);
            text->raycastTarget = false;
            cell = go->transform();
        }
        const ItemDto& item = items[i];
        // A reused cell may have been hidden by an earlier, shorter pack.
        cell->gameObject()->SetActive(true);
        // Centres the cells around the row's middle: two items land at -85 and 85, three at -170,
        // 0 and 170. This is redone for reused cells because the positions depend on the number of
        // items.
        if (auto* rt = dynamic_cast<engine::RectTransform*>(cell))
            rt->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(items.size() - 1) * 0.5f) * kStep, 0});
        if (engine::Transform* icon = cell->Find("Icon"))
            if (auto* img = icon->gameObject()->GetComponent<engine::Image>()) {
                const std::string sprite = ItemSprite(item.itemName);
                // The null is assigned on purpose, since a reused cell would otherwise keep the
                // picture of its former item.
                img->sprite = sprite.empty() ? nullptr : game::LocalResourceManager::GetSprite("uicommon", sprite);
            }
        if (engine::Transform* mark = cell->Find("Infinite")) mark->gameObject()->SetActive(item.isUseBuffTime);
        if (engine::Transform* amount = cell->Find("Amount"))
            if (auto* text = amount->gameObject()->GetComponent<engine::Text>())
                text->SetText(item.isUseBuffTime ? DateTimeManager::ConvertMinToHourMin(item.minToBuff)
                                                 : "x" + std::to_string(item.amount));
    }
    // Cells are numbered without gaps, so the first missing name ends the search. After five items
    // and then two, this hides "Item2" to "Item4".
    for (size_t i = items.size();; ++i) {
        engine::Transform* cell = t->Find("Item" + std::to_string(i));
        if (!cell) break;
        cell->gameObject()->SetActive(false);
    }
}

void ZantorTimeCount::Update() {
    // Unscaled time keeps the countdown running when the game's time scale is zero.
    _untilTick -= engine::Time::unscaledDeltaTime;
    if (_untilTick > 0) return;
    // Set afresh rather than increased, so a long frame causes one tick and not a burst of them to
    // catch up.
    _untilTick = 1.0f;
    const engine::TimeSpan left = DateTimeManager::GetEventRemainingTimeSpan();
    // The window ran out: the deal checks again (and hides or refreshes its screens); this tick's text still shows
    // the span it read.
    if (left.Seconds() < 0)
        if (ZantorManager* m = engine::FindObjectOfType<ZantorManager>()) m->ReInitAfterEndTime();
    if (timeCountTMP) timeCountTMP->SetText(DateTimeManager::FormatRemaining(left));
}

// The setter captures the new component and fills its field; `Update` skips the text while that
// field is null.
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

// A pack without coins or lives gets an empty text instead of "x0" or "Lives 0m", which also
// clears what an earlier pack showed.
void ZantorPopup::SetData(const DealDetailDto& pack, float discountTag, const std::string& price) {
    if (coinText) coinText->SetText(pack.coinClaim > 0 ? "x" + std::to_string(pack.coinClaim) : "");
    if (heartText)
        heartText->SetText(pack.heartBuffTimeInMin > 0
                               ? "Lives " + DateTimeManager::ConvertMinToHourMin(pack.heartBuffTimeInMin)
                               : "");
    // One view per item: its picture, its amount, and the infinity mark for unlimited time. Views the pack does not
    // fill are hidden, never left from an earlier pack.
    if (itemsText) {
        itemsText->SetText("");
        // The text's own object serves as the row: its text is emptied and the cells become its
        // children, so hiding that object hides the items too.
        ShowItems(itemsText->gameObject(), pack.itemList);
    }
    // The cast drops the fraction instead of rounding, so 39.9 shows as 39%.
    if (discountText) discountText->SetText(std::to_string(static_cast<int>(discountTag)) + "%\nOFF");
    if (priceText) priceText->SetText(price);
}

void ZantorBanner::Awake() {
    if (purchaseBtn)
        purchaseBtn->onClick.AddListener([] {
            ZantorManager* m = engine::FindObjectOfType<ZantorManager>();
            // Unlike the popup's buy button, the banner's first asks the manager whether touches
            // are blocked. The null test has to come before that call.
            if (m && !m->IsTouchBlocked()) m->OnPurchaseBtnClick();
        });
}

// Lives appear here as a bare time, without the popup's "Lives " in front.
void ZantorBanner::SetData(const DealDetailDto& pack, const std::string& price) {
    if (coinAmountTMP) coinAmountTMP->SetText(pack.coinClaim > 0 ? "x" + std::to_string(pack.coinClaim) : "");
    if (heartAmountTMP)
        heartAmountTMP->SetText(
            pack.heartBuffTimeInMin > 0 ? DateTimeManager::ConvertMinToHourMin(pack.heartBuffTimeInMin) : "");
    std::string items;
    // Two spaces separate the entries and none leads the line: "Magnet x3  Undo x2".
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

// The names in quotes are the keys looked up in the layout's fields, so renaming one here means
// renaming it in the layout data as well.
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
