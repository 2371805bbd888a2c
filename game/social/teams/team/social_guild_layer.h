#pragma once
// The team screen inside the Team tab (`StateTeam`). `SocialGuildLayer` switches between locked (below the unlock
// level), waiting for sign-in (the overlay), no team (team list, search, create), in a team (the team header and
// the team chat) and offline, and owns the overlay the team manager shows while a team change is in flight.
//
// Contract:
// - The list shows teams with a free slot, fullest first, ten a page; the next page loads when the list is pulled
//   past its end, and an empty page stops paging until the suggestions are shown again.
// - A search needs more than 2 characters; the player's own team is left out of the results.
// - Create checks the trimmed name (more than 3 and at most the limit of characters) and the coins; the price is
//   taken by the team manager after the back end's success. User text is shown as plain text.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/config/view_id.h"
#include "game/social/profile/widgets/social_widgets.h"
#include "game/social/teams/records/guild_records.h"
#include "game/ui/screens/game_view.h"
#include "game/ui/screens/layout_builder.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace engine

namespace Plexa {

namespace InfinityScrollview {
class InfiniteScrollRect;
}

class SocialGuildLayer;

// Shows and hides through its object; `IsShow` follows.
class CustomView : public engine::Component {
  public:
    bool IsShow = false;
    virtual void Show() { IsShow = true; }
    virtual void Hide() { IsShow = false; }
};

// A view shown and hidden through its object, switched by the screens' tab controllers.
class CustomViewCanvas : public TabView {
  public:
    void Show() override;
    void Hide() override;
};

// The team list with suggestions.
class TeamsView : public CustomViewCanvas {
  public:
    engine::Ref<InfinityScrollview::InfiniteScrollRect> infiniteScroll;
    engine::Ref<engine::RectTransform> rowTemplate;
    engine::Ref<engine::InputField> inputFieldSearch;
    engine::Ref<engine::GameObject> noInternetLayer, noticeSearch;
    engine::Ref<SocialGuildLayer> layer;

    std::optional<services::backend::DocumentSnapshot> LastData;
    bool isLoading = false;
    bool stopLoadMore = false;

    void Awake() override;
    void Update() override;
    void Show() override;
    void ShowSuggestGuild();
    void LoadGuildList();
    void SetData(std::vector<GuildInfoAdvance> page) { guildListAdvance_ = std::move(page); }
    void RefreshUIListGuild();
    void StopLoadMore();
    void SetStatusLoadingCanvas(bool loading) { isLoading = loading; }
    // Search button: the suggestions again for an empty text, else the name search.
    void OnClickSearch();
    bool CheckSearch();
    void OnChangeValueScrollRect(float normalizedY);
    int RowCount() const;

  private:
    void EnsureInit();
    void ShowSearchResult(const std::vector<GuildInfoAdvance>& found);
    void AddRow(const GuildInfoAdvance& team);
    std::vector<GuildInfoAdvance> guildListAdvance_;
    bool isShowSuggest_ = false;
    bool init_ = false;
    float lastScroll_ = 1;
    int loadMoreInFrames_ = -1;
};

// The creation form; `PopupEditGuild` is its edit variant in the team info pop-up.
class CreateView : public CustomViewCanvas {
  public:
    engine::Ref<engine::InputField> textFieldName, textFieldDescription, textFieldLevelRequire;
    engine::Ref<engine::Image> imageBadge;
    engine::Ref<engine::Text> textPriceCreate, textBadge;
    engine::Ref<engine::GameObject> noInternetLayer, noticeName, noticeGold;
    engine::Ref<engine::Button> createBtn, leftBtn, rightBtn, selectBadgeBtn;
    int levelRequire = 0;
    std::string badgeId;
    int PriceCreate = 0;
    std::string guildName;

    void Awake() override;
    void Show() override;
    void OnEndEditName(const std::string& text);
    void OnClickLeftArrow();
    void OnClickRightArrow();
    void CheckEndEditLevelRequire(const std::string& text);
    // The next badge of the settings' list (the badge picker's choice).
    virtual void OpenPopupBrowse();
    virtual bool CheckGold();
    virtual bool CheckName();
    virtual void OnClickButtonCreate();
    void SetBadge(const std::string& id);

  protected:
    int ReadLevelField(int fallback) const;
    void WriteLevelField(int level);
};

class PopupEditGuild : public CreateView {
  public:
    engine::Ref<engine::Button> updateBtn;
    engine::Ref<engine::Text> txtName;
    std::optional<GuildInfoAdvance> Data;

    void Awake() override;
    void Show() override;
    virtual void OnEditMyTeam();
    void SetData(const GuildInfoAdvance& team) { Data = team; }
};

class SocialGuildLayer : public CustomView {
  public:
    engine::Ref<engine::GameObject> Panel, teamViewPanel, noTeamViewPanel, unlockPanel, noInternet, loadingPanel;
    engine::Ref<engine::Text> txtLock, loadingMsg, teamName, teamBadge, teamMembers;
    engine::Ref<TeamsView> teamsView;
    engine::Ref<CreateView> createView;
    // The no-team panel's tabs: the list (0) and the creation form (1).
    engine::Ref<GroupViewControllerCanvas> noTeamTabs;
    engine::Ref<engine::GameObject> listTab, createTab, chatHost;
    bool isPauseShow = false;
    std::optional<GuildInfoAdvance> guildInfo;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Show() override;
    void Hide() override;
    bool CheckUnlock(int level);
    void ShowLoading(const std::string& msg);
    void HideLoading();
    void HideAllPopup();
    void OpenTeamViewPanel(bool isNotification);
    void OpenNoTeamViewPanel();
    void SendNotificationLeftTeam();
    void ClearChat();
    void SetupChat();
    void LoadGuildInfoView();
    void OnClickShowMyTeamView();
    void OnClickShowGuildDetail();
    void RefreshTeamView(std::vector<GuildInfoAdvance> page, std::optional<services::backend::DocumentSnapshot> last);
    void StopLoadMore();
    void UpdateGuildInfo(const GuildInfoAdvance& team);
    void UpdateUIChatView(const GuildInfoAdvance& team);
    // The no-team panel's two tabs: the list (with search) and the creation form.
    void ShowListTab();
    void ShowCreateTab();
    bool IsTeamPanelShown() const;
    bool IsLoadingShown() const;

  private:
    bool isReconnect_ = false;
    std::string lockTemplate_;
    float joinNoticeIn_ = -1;
};

// The Team tab.
class StateTeam : public game::GameView<game::ViewID> {
  public:
    engine::Ref<SocialGuildLayer> layer;
    // The next entry opens on the default tab, the chat (`SocialGuildManager::SetDefaultViewChat`).
    static inline bool openAtChat = false;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

}  // namespace Plexa
