#pragma once
// The rows of the team lists: `ItemGuild` (a team in the list and the search results) and `ItemMember` (a member in
// the team info pop-up). Names come from players and are drawn as plain text.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/io/value.h"
#include "game/social/profile/widgets/social_widgets.h"
#include "game/social/teams/records/guild_records.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/widgets/infinite_scroll_rect.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Plexa {

// Draws a badge (tinted icon) into `image`; the first badge for an unknown id.
void ShowBadge(engine::Image* image, const std::string& badgeId);
// Sets a label as plain text (user text: no markup is read).
void SetPlainText(engine::Text* text, const std::string& value);
// `team` is the player's own team; `IsLedByMe` also that the player leads it.
bool IsMyTeam(const std::optional<GuildInfoAdvance>& team);
bool IsLedByMe(const std::optional<GuildInfoAdvance>& team);

class ItemGuild : public engine::Cloneable<ItemGuild>, public InfinityScrollview::IInfiniteScrollItem {
  public:
    struct ItemGuildData {
        GuildInfoAdvance info;
        int maxMember = 50;
        std::function<void(ItemGuild*)> OnClick;
        // Sorts the members by level first.
        ItemGuildData(GuildInfoAdvance team, int max, std::function<void(ItemGuild*)> onClick);
    };

    std::shared_ptr<ItemGuildData> Data;
    std::string CountMemberStr;

    void Awake() override;
    void Hide() override;
    void UpdateItemData(const InfinityScrollview::ItemData& data) override;
    virtual void UpdateUI(const std::shared_ptr<ItemGuildData>& data);
    void OnClickView();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class ItemMember : public engine::Cloneable<ItemMember>, public InfinityScrollview::IInfiniteScrollItem {
  public:
    struct ItemMemberData {
        std::string id;
        int32_t topNumber = 0;
        std::string spriteLeaderBoard;  // the medal tint; "" past place 3
        std::string name;
        int32_t helps = 0;
        int64_t helpAt = 0;
        int32_t level = 0;
        bool isYou = false;
        std::string role = "member";
        bool isMyOwnGuild = false;
        std::optional<engine::Value::Map> moreInfo;
        std::function<void(const std::string&)> OnKick;
    };

    std::shared_ptr<ItemMemberData> Data;

    void Awake() override;
    void Hide() override;
    void UpdateItemData(const InfinityScrollview::ItemData& data) override;
    virtual void UpdateUI(const std::shared_ptr<ItemMemberData>& data);
    // The row's kick button: only the leader sees it, never on the leader's or the player's own row.
    bool CanKick() const;
    void OnClickKick();
    // The row's action menu: "View profile" on another player's row (when a profile card can open), "Kick" as
    // `CanKick`. Opens the menu when it has a button.
    SubViewData MenuData();
    void OnClickItemMember();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// One row per member in order: place from 1 and its medal, role, the viewer's leader rights; the player's own row
// (marked as his in his own team) takes name, helps and level from the manager's cached entry while the stored one
// has no name. Helps as stored.
std::vector<std::shared_ptr<ItemMember::ItemMemberData>> MemberRows(const GuildInfoAdvance& team, bool leaderView,
                                                                    bool myTeam);

}  // namespace Plexa
