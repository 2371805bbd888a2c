#pragma once
// Small reusable team views: `MyTeamView` (a member list of a given team), `PopupGuild` (a panel that shows and hides
// through its object), `ButtonGuild` (opens the team screen from anywhere) and `JoinTeamPopup` (the home screen's
// small invitation panel). Nothing of the game opens `MyTeamView` or `JoinTeamPopup` yet; they are layout parts.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/social/teams/records/guild_records.h"
#include "game/social/teams/team/social_guild_layer.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Plexa {

namespace InfinityScrollview {
class InfiniteScrollRect;
}

class MyTeamView : public CustomViewCanvas {
  public:
    engine::Ref<engine::Text> _nameGuild, _countMembers;
    engine::Ref<engine::Image> _badgeGuild;
    engine::Ref<InfinityScrollview::InfiniteScrollRect> infiniteScroll;
    engine::Ref<engine::RectTransform> rowTemplate;
    std::optional<GuildInfoAdvance> Data;

    using CustomViewCanvas::Show;
    void Show(const GuildInfoAdvance& team);
    void UpdateUI(const GuildInfoAdvance& team);
    bool IsMyGuild() const;
    bool IsMyOwnGuild() const;
    // Opens the team info pop-up with the team shown.
    void OnClickDetail();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    bool _IsInit = false;
};

class PopupGuild : public engine::Component {
  public:
    virtual void ShowPopup();
    virtual void HidePopup();
    void Close() { HidePopup(); }
};

class ButtonGuild : public engine::Component {
  public:
    void Start() override;
};

class JoinTeamPopup : public engine::Component {
  public:
    engine::Ref<engine::Transform> movablePanel;
    engine::Ref<engine::GameObject> background;
    float durationIn = 0.3f;
    float durationOut = 0.2f;

    void OnEnable() override;
    void OpenPopup(float delayCall);
    void PressJoinButton();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

}  // namespace Plexa
