/*
 * Fills a grid with team badges and reports the one the player taps. `Init` makes one data record
 * per badge in the settings, and each record carries a callback into the pop-up. A cell copies the
 * record it is given and passes a tap through that callback to
 * `SocialPopUpSelectBadge::OnClickBadge`, which runs the yes action and then the close path. The
 * cells and the pop-up share no other state.
 */
#include "game/social/profile/popups/select_badge.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/services/local_resource_manager.h"

namespace Plexa {

// Each part is applied on its own: an unknown icon keeps the image's previous sprite, and a colour
// that does not parse keeps its previous tint.
void DrawBadge(engine::Image* image, const PlxBadge* badge) {
    if (!image || !badge) return;
    if (auto sprite = game::LocalResourceManager::GetSprite("uicommon", badge->Icon)) image->sprite = sprite;
    engine::Color tint;
    if (engine::Color::TryParseHtml(badge->Color, tint)) image->color = tint;
}

// ---- ItemBadge ----

void ItemBadge::Hide() { gameObject()->SetActive(false); }

void ItemBadge::UpdateItemData(const InfinityScrollview::ItemData& data) {
    // The cast is unchecked, so the grid must be fed nothing but `ItemBadgeData`, as `Init` does.
    auto d = std::static_pointer_cast<ItemBadgeData>(data);
    if (!d) return;
    itemBadgeData = *d;
    // A cell can be updated more than once, but a second listener would report one tap twice. The
    // single listener reads `itemBadgeData` at the moment of the tap, so it reports the badge the
    // cell holds then.
    if (!_InitUI && badgeButton) {
        _InitUI = true;
        engine::Ref<ItemBadge> self(this);
        badgeButton->onClick.AddListener([self] {
            if (self && self->itemBadgeData.OnClickBadge)
                self->itemBadgeData.OnClickBadge(self->itemBadgeData.BadgeData);
        });
    }
    gameObject()->name = "Badge_" + itemBadgeData.BadgeData.Id;
    DrawBadge(badgeIcon.get(), &itemBadgeData.BadgeData);
}

void ItemBadge::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* item = go->AddComponent<ItemBadge>();
    item->badgeButton = go->GetComponent<engine::Button>();
    ctx.Part<engine::Button>(f, "badgeButton", item, [item](engine::Button* b) { item->badgeButton = b; });
    ctx.Part<engine::Image>(f, "badgeIcon", item, [item](engine::Image* i) { item->badgeIcon = i; });
}

// ---- the picker ----

void SocialPopUpSelectBadge::Init() {
    if (!infiniteScroll) {
        engine::Log::Error("SocialPopUpSelectBadge: no grid; the picker stays empty");
        return;
    }
    const PlxGuildSetting& settings = PlxSetting::I().GuildSetting;
    engine::RectTransform* row = nullptr;
    // A prefab without a `RectTransform` leads to the layout's own cell just as a missing prefab
    // does.
    if (engine::GameObject* go = settings.GetItemPrefab(GuildItemType::Badge))
        row = go->GetComponent<engine::RectTransform>();
    if (!row) row = itemTemplate.get();
    if (!row) {
        engine::Log::Error("SocialPopUpSelectBadge: no badge row; the picker stays empty");
        return;
    }
    infiniteScroll->Init({row});
    engine::Ref<SocialPopUpSelectBadge> self(this);
    for (const PlxBadge& badge : settings.Badges) {
        auto data = std::make_shared<ItemBadge::ItemBadgeData>();
        data->BadgeData = badge;
        data->OnClickBadge = [self](const PlxBadge& b) {
            if (self) self->OnClickBadge(b);
        };
        infiniteScroll->AddItemData(data, 0);
    }
}

void SocialPopUpSelectBadge::OnEnter() {
    SocialPopUp::OnEnter();
    // `Init` runs once and the pop-up is re-used, so without this the grid would reopen where it
    // was last scrolled.
    if (infiniteScroll) infiniteScroll->DOVerticalNormalized(1, 0);
}

void SocialPopUpSelectBadge::OnClickBadge(const PlxBadge& badge) {
    // The yes action may replace the actions (a new show): take it first, as the close does.
    PopUpActionYes yes = actionYes;
    // The value holds a copy of the `PlxBadge`, so the receiver has to cast to exactly that type.
    if (yes) yes(std::any(badge));
    OnClickClose();
}

void SocialPopUpSelectBadge::ReadLayout(engine::GameObject* go, const nlohmann::json& f, game::LayoutContext& ctx) {
    auto* p = go->AddComponent<SocialPopUpSelectBadge>();
    SocialPopUp::ReadBaseFields(p, f, ctx);
    ctx.Part<engine::RectTransform>(f, "content", p, [p](engine::RectTransform* r) { p->content = r; });
    ctx.Part<InfinityScrollview::GridViewScrollRect>(
        f, "infiniteScroll", p, [p](InfinityScrollview::GridViewScrollRect* g) { p->infiniteScroll = g; });
    ctx.Part<engine::RectTransform>(f, "itemTemplate", p, [p](engine::RectTransform* r) { p->itemTemplate = r; });
}

}  // namespace Plexa
