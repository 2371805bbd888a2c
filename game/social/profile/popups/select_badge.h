#pragma once
// The team badge picker: a grid with one cell per badge of the team settings, in their order. Choosing a cell runs
// the opener's yes action with the chosen `PlxBadge`, then its no action, and closes the picker.
//
//   manager->ShowPopUp(SocialPopUpType::SelectBadge, {},
//                      [](const std::any& v) { if (auto* b = std::any_cast<PlxBadge>(&v)) use(b->Id); },
//                      [] { /* picker closed */ });
#include <functional>
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/social/profile/popups/social_pop_up.h"
#include "game/social/profile/settings/plx_setting.h"
#include "game/ui/widgets/grid_view_scroll_rect.h"

namespace Plexa {

// Draws a badge's icon in its tint; nothing for no badge.
void DrawBadge(engine::Image* image, const PlxBadge* badge);

// One cell of the picker. Its object is named "Badge_<id>" while it shows that badge (`tap Badge_3`).
class ItemBadge : public engine::Cloneable<ItemBadge>, public InfinityScrollview::IInfiniteScrollItem {
  public:
    struct ItemBadgeData {
        PlxBadge BadgeData;
        std::function<void(const PlxBadge&)> OnClickBadge;
    };

    engine::Ref<engine::Button> badgeButton;
    engine::Ref<engine::Image> badgeIcon;
    ItemBadgeData itemBadgeData;

    void Hide() override;
    void UpdateItemData(const InfinityScrollview::ItemData& data) override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    bool _InitUI = false;
};

class SocialPopUpSelectBadge : public SocialPopUp {
  public:
    engine::Ref<engine::RectTransform> content;
    engine::Ref<InfinityScrollview::GridViewScrollRect> infiniteScroll;
    // The layout's own cell, used when the team settings were handed no badge row.
    engine::Ref<engine::RectTransform> itemTemplate;

    SocialPopUpType PopUpType() const override { return SocialPopUpType::SelectBadge; }
    // Once: the grid with one cell per badge of the settings of this moment.
    void Init() override;
    void OnEnter() override;
    void OnClickBadge(const PlxBadge& badge);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

}  // namespace Plexa
