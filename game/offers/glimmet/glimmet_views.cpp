/*
 * Draws the pick popup and the season's countdown from the manager's state, and passes button
 * clicks back to the manager. Clicks are wired once by Bind; Refresh then redraws the whole popup
 * each time it is called, so the view keeps no copy of the pick that could go stale. Parts are
 * found by their path in the layout, and a part that is not there is skipped. The countdown runs
 * on its own, once a second.
 */
#include "game/offers/glimmet/glimmet_views.h"

#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/services/local_resource_manager.h"
#include "game/offers/glimmet/glimmet_manager.h"
#include "game/ui/screens/layout_builder.h"

namespace GlimmetPlugin {

namespace {

// Indexed by item kind, like kItemSprites below and the slots of PackDetailDto. All three must
// keep the same order, or a label would appear beside another item's picture.
const char* const kItemTitles[PackDetailDto::kCount] = {"Magnet",    "Undo",       "Freeze",
                                                        "Lightning", "Extra Time", "Super Fan"};

// The pictures of the six item kinds, in item order.
const char* const kItemSprites[PackDetailDto::kCount] = {"Booster_Magnet",    "Booster_Compass",   "Booster_Freeze",
                                                         "Booster_Lightning", "Booster_ExtraTime", "QOz_Icon_Fan"};

engine::SpritePtr Picture(const std::string& name) { return game::LocalResourceManager::GetSprite("uicommon", name); }

// An empty sprite name clears the picture. A missing path, or a part without an image, is left
// alone.
void SetPicture(engine::GameObject* root, const std::string& path, const std::string& sprite) {
    if (engine::GameObject* go = root->transform()->Find(path) ? root->transform()->Find(path)->gameObject() : nullptr)
        if (auto* img = go->GetComponent<engine::Image>()) img->sprite = sprite.empty() ? nullptr : Picture(sprite);
}

// Looked up on each use and not stored, so callers must handle null when no manager exists.
GlimmetManager* Manager() { return engine::FindObjectOfType<GlimmetManager>(); }

engine::GameObject* Child(engine::GameObject* root, const std::string& path) {
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

void SetText(engine::GameObject* root, const std::string& path, const std::string& text) {
    if (engine::GameObject* go = Child(root, path))
        if (auto* t = go->GetComponent<engine::Text>()) t->SetText(text);
}

void SetActive(engine::GameObject* root, const std::string& path, bool on) {
    if (engine::GameObject* go = Child(root, path))
        if (go->activeSelf() != on) go->SetActive(on);
}

// Each call adds one more listener, so it must run once per button; the `_bound` flag in
// GlimmetPopup sees to that. The manager is looked up at the click, not when the button is wired.
void OnClick(engine::GameObject* root, const std::string& path, std::function<void(GlimmetManager&)> action) {
    engine::GameObject* go = Child(root, path);
    auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
    if (!b) return;
    b->onClick.AddListener([action] {
        if (GlimmetManager* m = Manager()) action(*m);
    });
}

std::string Slot(int s) { return "Panel/Slot" + std::to_string(s); }

// The item lines of a pack's items (all six kinds, in order; absent ones skipped).
std::string Lines(const PackDetailDto& d) {
    std::string out;
    for (int i = 0; i < PackDetailDto::kCount; ++i)
        if (d[i]) out += (out.empty() ? "" : "\n") + PickItemLine(i, *d[i]);
    return out;
}

}  // namespace

std::string PickItemLine(int itemIndex, const ItemDto& item) {
    // The range check keeps an unknown index from reading past the title table.
    const std::string name = itemIndex >= 0 && itemIndex < PackDetailDto::kCount ? kItemTitles[itemIndex] : "";
    if (item.isUseBuffTime) return name + " " + std::to_string(item.minToBuff) + "m";
    return name + " x" + std::to_string(item.amount);
}

void GlimmetTimeCount::Update() {
    // Unscaled time keeps the countdown going while the game's time scale is zero. OnEnable sets
    // the counter to 0, so the first frame after enabling writes the text at once.
    _untilTick -= engine::Time::unscaledDeltaTime;
    if (_untilTick > 0) return;
    // Restarts from a full second whatever the overshoot: a counter at 0.01 after a frame of 0.03
    // is -0.02 and goes back to 1. It is set before the manager check, so a missing manager is
    // looked for once a second and not every frame.
    _untilTick = 1.0f;
    if (engine::FindObjectOfType<GlimmetManager>() == nullptr) return;
    const std::string text = DateTimeManager::GetEventRemainingTimeString();
    if (timeCountTMP && timeCountTMP->text() != text) timeCountTMP->SetText(text);
}

void GlimmetTimeCount::ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx) {
    auto* c = go->AddComponent<GlimmetTimeCount>();
    ctx.Part<engine::Text>(fields, "timeCountTMP", c, [c](engine::Text* t) { c->timeCountTMP = t; });
}

void GlimmetPopup::Bind() {
    // Both Start and Refresh call this. showPopup refreshes right after activating the popup,
    // possibly before Start, so whichever comes first does the wiring.
    if (_bound) return;
    _bound = true;
    engine::GameObject* root = gameObject();
    OnClick(root, "Panel/buttonClose", [](GlimmetManager& m) { m.OnExitBtnClick(); });
    for (int s = 0; s < PickState::kSlots; ++s) {
        OnClick(root, Slot(s) + "/pickButton", [s](GlimmetManager& m) { m.OnShowPackDetailBtn(s); });
        OnClick(root, Slot(s) + "/buyButton", [s](GlimmetManager& m) { m.OnPurchaseBtnClick(s); });
        OnClick(root, Slot(s) + "/infoButton", [s](GlimmetManager& m) { m.OnShowChestInfoPopupBtn(s); });
    }
    for (int i = 0; i < PackDetailDto::kCount; ++i)
        OnClick(root, "Detail/Item" + std::to_string(i), [i](GlimmetManager& m) { m.OnDetailItemClick(i); });
    OnClick(root, "Detail/confirmButton", [](GlimmetManager& m) { m.OnConfirmBuyBtnClick(); });
    OnClick(root, "Detail/closeButton", [](GlimmetManager& m) { m.OnDetailExitBtnClick(); });
}

void GlimmetPopup::Refresh() {
    Bind();
    GlimmetManager* m = Manager();
    if (!m) return;
    engine::GameObject* root = gameObject();
    const PickState& pick = m->Pick();
    const bool custom = pick.IsCustomizable();
    SetText(root, "Panel/Timer", m->RemainingTimeText());
    for (int s = 0; s < PickState::kSlots; ++s) {
        const PickState::Slot& slot = pick.At(s);
        const std::string at = Slot(s);
        SetActive(root, at, slot.pack.has_value());
        // The slot is hidden by now, so its old texts and pictures can stay as they are.
        if (!slot.pack) continue;
        // A fixed pack always counts as open, a customizable one only after its items are
        // confirmed.
        const bool open = !custom || slot.isConfirmed;
        SetText(root, at + "/Lives", slot.pack->heartBuffTime > 0 ? TimeHeartConverter(slot.pack->heartBuffTime) : "");
        SetText(root, at + "/Coins", "x" + std::to_string(slot.pack->coinAdd));
        SetText(root, at + "/buyButton/Price", m->GetPriceByPackId(slot.pack->packId));
        // A chest shows open once its contents are known (a fixed pack, or two items picked).
        SetPicture(root, at + "/Chest", open ? "Glimmet_ChestOpen" : "Glimmet_Chest");
        SetActive(root, at + "/buyButton", pick.IsReady(s));
        SetActive(root, at + "/infoButton", open);
        // Stays visible after confirming, with the label "Change", so the choice can be made
        // again.
        SetActive(root, at + "/pickButton", custom);
        SetText(root, at + "/pickButton/Label", slot.isConfirmed ? "Change" : "Pick");
    }
    // The chest-info lines beside the slot they belong to.
    const bool info = pick.IsChestInfoShown() && pick.At(pick.ChestInfoSlot()).pack;
    SetActive(root, "Panel/ChestInfo", info);
    if (info) {
        const PickState::Slot& slot = pick.At(pick.ChestInfoSlot());
        // For a customizable pack the lines list the items picked, not everything the pack could
        // hold.
        SetText(root, "Panel/ChestInfo/Lines", Lines(custom ? slot.chosen : slot.pack->packDetail));
        // The box moves 290 units per slot around the centre: slot 0 gives x = -290, slot 1 gives
        // 0 and slot 2 gives 290.
        if (engine::GameObject* box = Child(root, "Panel/ChestInfo"))
            if (auto* rt = box->GetComponent<engine::RectTransform>())
                rt->SetAnchoredPosition({-290.0f + 290.0f * static_cast<float>(pick.ChestInfoSlot()), -520.0f});
    }
    // The detail panel of the slot being edited.
    SetActive(root, "Detail", pick.IsDetailOpen());
    if (!pick.IsDetailOpen()) return;
    // Relies on an open detail panel having a slot under edit that holds a pack; the optional is
    // read unchecked.
    const PackDto& pack = *pick.At(pick.EditingSlot()).pack;
    std::string chest[2];
    for (int i = 0; i < PackDetailDto::kCount; ++i) {
        const std::string at = "Detail/Item" + std::to_string(i);
        const std::optional<ItemDto>& item = pack.packDetail[i];
        // Only what the pack holds is offered.
        SetActive(root, at, item.has_value());
        if (!item) continue;
        SetText(root, at + "/Label", PickItemLine(i, *item));
        SetPicture(root, at + "/Icon", kItemSprites[i]);
        SetActive(root, at + "/Tick", pick.IsSelected(i));
        // Places count from 1, and 0 means not in the chest: place 1 fills chest[0] and place 2
        // fills chest[1]. IconPlace must not exceed 2, the size of the array.
        if (pick.IconPlace(i) > 0) chest[pick.IconPlace(i) - 1] = kItemSprites[i];
    }
    // A place with no item yet shows the empty-place picture.
    SetPicture(root, "Detail/Chest/Icon1/Picture", chest[0].empty() ? "Glimmet_ItemPlace" : chest[0]);
    SetPicture(root, "Detail/Chest/Icon2/Picture", chest[1].empty() ? "Glimmet_ItemPlace" : chest[1]);
    SetText(root, "Detail/Counter",
            std::to_string(pick.SelectedCount()) + "/" + std::to_string(ConstHandler::MaxSelectedItem));
    SetActive(root, "Detail/confirmButton", pick.CanConfirm());
}

void GlimmetPopup::ReadLayout(engine::GameObject* go, const nlohmann::json&, game::LayoutContext&) {
    go->AddComponent<GlimmetPopup>();
}

}  // namespace GlimmetPlugin
