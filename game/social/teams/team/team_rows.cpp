/*
 * Turns team and member records into list rows and handles the clicks on them. `MemberRows` builds
 * the data of the member rows, the list passes each row its data through `UpdateItemData`, and
 * `UpdateUI` writes it into the child widgets found by path. Clicks go back out through the
 * callbacks kept in that data, or through a menu that a member row opens. The badge, plain text
 * and membership helpers at the top are shared with the team pop-up.
 */
#include "game/social/teams/team/team_rows.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/services/local_resource_manager.h"
#include "game/social/profile/account/social_account_data.h"
#include "game/social/profile/golden_name.h"
#include "game/social/profile/popups/social_pop_up.h"
#include "game/social/profile/settings/plx_setting.h"
#include "game/social/teams/social_guild_manager.h"
#include "game/social/teams/team_profile_port.h"

namespace Plexa {

namespace {

// A row may lack a part, so callers test the result or pass it to a helper that accepts null.
template <typename T>
T* Part(engine::Component* row, const char* path) {
    return game::LayoutContext::FindIn<T>(row->gameObject(), path);
}

void SetText(engine::Component* row, const char* path, const std::string& value) {
    SetPlainText(Part<engine::Text>(row, path), value);
}

const engine::Color kYouColor{1.0f, 0.91f, 0.66f, 1.0f};
const engine::Color kOtherColor{0.96f, 0.95f, 0.91f, 1.0f};

}  // namespace

// An unknown badge id leaves the image as it was. Picture and tint are applied separately: if one
// can't be resolved, the other is still set.
void ShowBadge(engine::Image* image, const std::string& badgeId) {
    if (!image) return;
    const PlxBadge* badge = PlxSetting::I().GuildSetting.GetBadgeByID(badgeId, false);
    if (!badge) return;
    if (auto sprite = game::LocalResourceManager::GetSprite("uicommon", badge->Icon)) image->sprite = sprite;
    engine::Color tint;
    if (engine::Color::TryParseHtml(badge->Color, tint)) image->color = tint;
}

void SetPlainText(engine::Text* text, const std::string& value) {
    if (!text) return;
    // Rich text goes off before the text is set, so a team named "<b>A</b>" shows those characters
    // instead of a bold A.
    text->richText = false;
    text->SetText(value);
}

bool IsMyTeam(const std::optional<GuildInfoAdvance>& team) {
    std::string mine = SocialAccountData::GuildId().value_or("");
    // An empty own id means the player has no team. Without that test, a record with an empty id
    // would pass as his.
    return !mine.empty() && team && team->id == mine;
}

// Being listed as "admin" counts only in the player's current team. A player missing from the
// member list is not the leader.
bool IsLedByMe(const std::optional<GuildInfoAdvance>& team) {
    if (!IsMyTeam(team)) return false;
    const MemberInfoAdvance* me = team->FindMember(SocialAccountData::UserID());
    return me && me->role == "admin";
}

// ---- ItemGuild ----

ItemGuild::ItemGuildData::ItemGuildData(GuildInfoAdvance team, int max, std::function<void(ItemGuild*)> onClick)
    : info(std::move(team)), maxMember(max), OnClick(std::move(onClick)) {
    // Sorts the row's own copy; the list it was built from keeps its order.
    SocialGuildManager::SortData(info);
}

void ItemGuild::ReadLayout(engine::GameObject* go, const nlohmann::json&, game::LayoutContext&) {
    go->AddComponent<ItemGuild>();
}

void ItemGuild::Awake() {
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        engine::Ref<ItemGuild> self(this);
        // The button may fire after the row is gone, hence the checked reference.
        button->onClick.AddListener([self] {
            if (self) self->OnClickView();
        });
    }
}

void ItemGuild::Hide() { gameObject()->SetActive(false); }

void ItemGuild::UpdateItemData(const InfinityScrollview::ItemData& data) {
    // The cast checks nothing: a list using this row must be fed `ItemGuildData`, or the reads in
    // `UpdateUI` are undefined.
    UpdateUI(std::static_pointer_cast<ItemGuildData>(data));
}

void ItemGuild::UpdateUI(const std::shared_ptr<ItemGuildData>& data) {
    Data = data;
    // Without data the texts stay as they were, and `OnClickView` does nothing.
    if (!Data) return;
    SetText(this, "Name", Data->info.name);
    CountMemberStr = std::to_string(Data->info.members.size()) + "/" + std::to_string(Data->maxMember);
    SetText(this, "Count", CountMemberStr);
    // The required level is already text, so it is joined on unchanged, without a check that it is
    // a number.
    SetText(this, "Level", "Level " + Data->info.levelRequire);
    ShowBadge(Part<engine::Image>(this, "Badge"), Data->info.badgeId);
}

void ItemGuild::OnClickView() {
    if (Data && Data->OnClick) Data->OnClick(this);
}

// ---- ItemMember ----

void ItemMember::ReadLayout(engine::GameObject* go, const nlohmann::json&, game::LayoutContext&) {
    go->AddComponent<ItemMember>();
}

void ItemMember::Awake() {
    if (auto* row = gameObject()->GetComponent<engine::Button>()) {
        engine::Ref<ItemMember> self(this);
        row->onClick.AddListener([self] {
            if (self) self->OnClickItemMember();
        });
    }
    // The kick button has its own listener beside that of the row, which opens the menu.
    if (auto* kick = Part<engine::Button>(this, "Kick")) {
        engine::Ref<ItemMember> self(this);
        kick->onClick.AddListener([self] {
            if (self) self->OnClickKick();
        });
    }
}

void ItemMember::Hide() { gameObject()->SetActive(false); }

void ItemMember::UpdateItemData(const InfinityScrollview::ItemData& data) {
    // Unchecked as well: the items have to be `ItemMemberData`, as `MemberRows` builds them.
    UpdateUI(std::static_pointer_cast<ItemMemberData>(data));
}

// The same row can be filled again for another member, so the medal, the leader mark, the name's
// height and the kick button are set for both cases. Setting only the positive case would leave
// marks of the previous member.
void ItemMember::UpdateUI(const std::shared_ptr<ItemMemberData>& data) {
    Data = data;
    if (!Data) return;
    // Places 1 to 3 show their medal alone.
    SetText(this, "Position", Data->topNumber > 3 ? std::to_string(Data->topNumber) : "");
    if (auto* medal = Part<engine::Image>(this, "Medal")) {
        engine::Color tint;
        // The medal is given as a colour text; one that doesn't parse hides the medal.
        bool has = engine::Color::TryParseHtml(Data->spriteLeaderBoard, tint);
        medal->gameObject()->SetActive(has);
        if (has) medal->color = tint;
    }
    // The member's own picture (the avatar of his profile copy), the default one without it.
    if (auto* avatar = Part<engine::Image>(this, "Avatar")) {
        std::string icon = Data->moreInfo ? PlxAvatar::GetIcon(*Data->moreInfo) : PlxAvatar::GetAvatarDefault();
        if (auto sprite = game::LocalResourceManager::GetSprite("uicommon", icon)) avatar->sprite = sprite;
    }
    SetText(this, "Name", Data->name);
    GoldenNameTextHelper::SetGoldenName(Part<engine::Text>(this, "Name"),
                                        Data->moreInfo && IsGoldenName(*Data->moreInfo));
    SetText(this, "Helps", std::to_string(Data->helps));
    SetText(this, "Level", std::to_string(Data->level));
    bool leader = Data->role == "admin";
    if (auto* mark = Part<engine::GameObject>(this, "Leader")) mark->SetActive(leader);
    if (auto* name = Part<engine::RectTransform>(this, "Name")) {
        engine::Vector2 p = name->anchoredPosition();
        // The leader's name sits 25 units up and other names at 0; x keeps its place from the
        // layout.
        name->SetAnchoredPosition({p.x, leader ? 25.0f : 0.0f});
    }
    if (auto* bg = gameObject()->GetComponent<engine::Image>()) bg->color = Data->isYou ? kYouColor : kOtherColor;
    if (auto* kick = Part<engine::GameObject>(this, "Kick")) kick->SetActive(CanKick());
}

// The one rule for kicking, used for the button, the click and the menu: the viewer leads this
// team, the row is neither his own nor an admin's, and a callback is set.
bool ItemMember::CanKick() const {
    return Data && Data->isMyOwnGuild && !Data->isYou && Data->role != "admin" && Data->OnKick;
}

void ItemMember::OnClickKick() {
    // Tested again at the click, since the row's data may have changed after the button was shown.
    if (CanKick()) Data->OnKick(Data->id);
}

SubViewData ItemMember::MenuData() {
    SubViewData menu;
    if (!Data) return menu;
    engine::Ref<ItemMember> self(this);
    // The profile entry keeps a copy of the id, so it works without the row; the kick entry goes
    // through the row and its check.
    std::string id = Data->id;
    if (!Data->isYou && TeamProfilePort::Get().CanOpen())
        menu.Buttons.push_back(
            {SubViewButtonType::ViewProfile, "", "", [id] { TeamProfilePort::Get().Open(id, "team"); }});
    if (CanKick())
        menu.Buttons.push_back({SubViewButtonType::KickMember, "", "", [self] {
                                    if (self) self->OnClickKick();
                                }});
    menu.Position = transform()->position();
    return menu;
}

// Places follow the members' order, so the team has to be sorted beforehand. `helps` is the stored
// count; limiting it to the current week is left to the caller.
std::vector<std::shared_ptr<ItemMember::ItemMemberData>> MemberRows(const GuildInfoAdvance& team, bool leaderView,
                                                                    bool myTeam) {
    const PlxGuildSetting& gs = PlxSetting::I().GuildSetting;
    const std::string me = SocialAccountData::UserID();
    SocialGuildManager* manager = SocialGuildManager::instance();
    std::vector<std::shared_ptr<ItemMember::ItemMemberData>> rows;
    int position = 1;
    for (const auto& m : team.members) {
        auto row = std::make_shared<ItemMember::ItemMemberData>();
        // Medals are asked for by place, counted from 1, before the place moves on.
        row->spriteLeaderBoard = gs.GetMedal(position);
        row->topNumber = position++;
        row->id = m.uid;
        row->role = m.role.empty() ? "member" : m.role;
        row->isMyOwnGuild = leaderView;
        row->moreInfo = m.moreInfo;
        bool isMe = !me.empty() && m.uid == me;
        // If the player's own entry has no name yet, his name, helps and level come from the
        // manager's cached record. The id, role and picture data still come from the team's entry.
        bool cached = isMe && m.name.empty() && manager;
        const MemberInfoAdvance& source = cached ? manager->MeInfoAdvanceCaching() : m;
        row->name = source.name;
        row->helps = source.help;
        row->helpAt = source.helpAt;
        row->level = source.level;
        // An own entry filled from the cache is marked as the player's in any team. One that
        // carries its name is marked only when `myTeam` is true.
        row->isYou = cached || (isMe && myTeam);
        rows.push_back(std::move(row));
    }
    return rows;
}

void ItemMember::OnClickItemMember() {
    SubViewData menu = MenuData();
    // The player's own row offers neither profile nor kick, so a click on it opens nothing.
    if (menu.Buttons.empty()) return;
    if (auto* kit = SocialPopUpManager::Instance()) kit->ShowPopUp(SocialPopUpType::SubView, menu);
}

}  // namespace Plexa
