#pragma once
// The team chest on screen: the home button (status, count-down, lock, dot), the chest screen (season, team
// score, progress by segments, the chests with their claim controls, the member board of current members), and the
// event pop-up. They read the manager and call its operations, never the back end.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/social/profile/popups/social_pop_up.h"
#include "game/social/teamchest/team_chest_manager.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Plexa {

// What a chest shows for its state (missed, not reached, claimable, claimed), and the fill of the bar.
struct ChestRowView {
    std::vector<int> states;  // per checkpoint, 0 everywhere when blocked
    bool blocked = false;
    float fill = 0;
};
// Segment k lies between checkpoints k-1 and k; `segments` holds one per checkpoint (even ones by default).
ChestRowView ChestRow(const UserEventData& doc, const std::string& uid, const std::vector<ProgressInfo>& segments);
// The board's rows: current members only (a uid twice keeps the later entry at the first place), by points of the
// latest stint; members without points after them.
struct BoardRow {
    std::string uid, name;
    int points = 0;
    int rank = -1;        // shown rank from 0; -1 without points
    int chestIndex = -1;  // the top-gift range of that rank
};
std::vector<BoardRow> BoardRows(const UserEventData& doc, const std::vector<std::string>& currentMembers);
// The chat tag's text: "" while no chest is claimable.
std::string ChestTagText(const UserEventData& doc, const TeamChestMemberItem* self);

// The event pop-up's controls for a state: `enough` is a team and the joining level.
struct TeamChestPopupView {
    bool join = false, cont = false, condition = false, content = false;
    std::string continueLabel;
    float timerWidth = 232;
};
TeamChestPopupView PopupView(bool enough, EventStatus status, int level, int levelCanJoin,
                             const std::string& countdown);

// The chat tag's chest: the first claimable one (filled, with its frame), else the one being filled.
struct ChestTagView {
    bool hidden = false;  // every chest claimed
    bool full = false;    // a chest waits to be claimed
    int chest = 0;
    bool opened = false;  // the last chest reached with nothing to claim
    float fill = 0;
    std::string score, fullText;
};
ChestTagView ChestTag(const UserEventData& doc, const TeamChestMemberItem* self);

class TeamChestHomeButton : public engine::Component {
  public:
    static TeamChestHomeButton* instance();
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::GameObject> body, imgNotify, imgLock;
    engine::Ref<engine::Text> txtStatus, txtTimer;

    void UpdateTimer();
    void OnClick();
    static void SetSignalNotify();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    double lastCheckTime_ = -1;
};

class TeamChestLayer : public SocialPopUp {
  public:
    struct ChestItem {
        engine::Ref<engine::Text> label;
        engine::Ref<engine::GameObject> claim, claimed, missed;
    };
    engine::Ref<engine::Text> txtSeasonName, txtTeamScore, txtTimer, txtBoard, txtMessage;
    engine::Ref<engine::Image> imgProgress;
    std::vector<ChestItem> items;
    engine::Ref<engine::GameObject> leaderboardClaim;
    std::vector<ProgressInfo> progressInfos;

    SocialPopUpType PopUpType() const override { return SocialPopUpType::TeamChestLayer; }
    void OnEnter() override;
    void OnExit() override;
    void Update() override;
    void SetData();
    void OnClickClaimCheckpoint(int index);
    void OnClickClaimLeaderboardReward();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    double lastTimeLoadData_ = 0;
    double lastTick_ = 0;
    bool isLoadData_ = false;
    engine::EventToken changed_ = 0;
};

// The warning in the leave-team dialog: shown while the season takes points.
class TeamChestLeaveGuildWarning : public engine::Component {
  public:
    engine::Ref<engine::GameObject> textWarning;
    void OnEnable() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// The second way in, on the team screen: shown while the season shows, its dot until opened once in the season.
class TeamChestButtonEvent : public engine::Component {
  public:
    static TeamChestButtonEvent* instance();
    static inline bool isInEventTime = false;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::GameObject> body, imgNotify;

    void OnClickBtn();
    void SetVisualEnable(bool on);
    static void SetSignalNotify(bool on);
    static void EnableAndNotify();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// The tag above the team chat: the team's chest progress, or the chest waiting to be claimed.
class TeamChestTagItem : public engine::Component {
  public:
    engine::Ref<engine::GameObject> loading, progress, chestFrame;
    engine::Ref<engine::Text> txtScore, txtTimer, txtChestFull, txtChest;
    engine::Ref<engine::Image> imgProgress;
    engine::Ref<engine::Button> btn;

    void UpdateUI();
    void SetData(const UserEventData& doc, const TeamChestMemberItem* self);
    void UpdateTimer(const std::string& text);
    void OnClick_EnterBtn();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

// Shows the tag above the team chat once the chat is visible and the player takes part, shrinking the chat's list.
class TeamChestTagControl : public engine::Component {
  public:
    static TeamChestTagControl* instance();
    engine::Ref<engine::RectTransform> tagHolder, viewPort;
    float heightTag = 150, gapTag = 10;

    TeamChestTagItem* TagItem() const { return item_.get(); }
    bool IsInit() const { return inited_; }
    bool IsShown() const { return isShow_; }
    void Init();
    void Show();
    void Hide();
    void UpdateTimer(const std::string& text);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    engine::Ref<TeamChestTagItem> item_;
    bool inited_ = false, isShow_ = false, shownOnce_ = false;
    float topInset_ = 0, lastTime_ = 0;
};

// The layout components and templates; the home button under the home view's left column, the chest button
// under the team screen's header (either may be null).
void RegisterTeamChestScreens();
void PlaceTeamChestScreens(SocialPopUpManager& popups, engine::GameObject* homeColumn,
                           engine::GameObject* teamHeader = nullptr);

}  // namespace Plexa
