#pragma once
// The profile's pop-ups: the set-up of name and country, the profile card, the avatar and frame editor (social
// pop-ups of the kit), and the leaderboard's game popups: the unlock announcement and the new season's podium.
//
// Contract:
// - Set-up: a name of 3 to the settings' limit characters with something besides spaces, and a country of the table;
//   anything else shows the reason and writes nothing. A save shows the loading overlay (15 s limit) and ends it
//   with "Success!" or "Failed!"; success closes the pop-up and raises
//   `SocialAdvanceListener::Profile::OnSetupProfile`.
// - Card: avatar, frame, name, country, shown level and the six statistics of the own profile ("Edit" opens the
//   editor) or of another player (read through `UserManager::GetUser`; a failed read closes the card).
// - Editor: a grid of avatars and one of frames; locked codes are not selectable; "Save" writes both.
// - Names are escaped before they reach a text (no markup of other players' names).
// - Trace: "profile_saved" {"what", "success"} for every write the pop-ups make.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/io/value.h"
#include "game/social/profile/leaderboard_rows.h"
#include "game/social/profile/popups/social_pop_up.h"
#include "game/social/profile/widgets/social_widgets.h"
#include "game/social/profile/widgets/ui_list_view.h"
#include "game/ui/screens/game_view.h"

namespace engine {
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine

namespace Plexa {

// Draws an avatar (its colour and initial) and a frame (its colour) for a profile map.
void ShowAvatar(engine::Image* image, engine::Text* initial, const std::string& code);
void ShowFrame(engine::Image* frame, const std::string& code);

class SocialPopUpSetUpProfile : public SocialPopUp {
  public:
    engine::Ref<engine::InputField> nameInput;
    engine::Ref<engine::Text> countryTxt, errorTxt, saveLabel, coinsTxt;
    engine::Ref<engine::GameObject> countryPrevious, countryNext;
    SocialPopUpType PopUpType() const override { return SocialPopUpType::SetUpProfile; }
    void Init() override;
    void ReceiveData(const std::any& data) override;
    void OnClickYes() override;
    // Moves the country choice through the table (only while no country of the table is stored).
    void StepCountry(int step);
    // The reason a name is refused, "" when it is fine.
    static std::string NameFault(const std::string& name);
    // Free: no fee set, fewer renames on this device ("PlxVA_ChangeName") than the free ones, or no name stored yet.
    static bool IsFreeChangeName();
    bool CountryLocked() const { return countryLocked_; }

  private:
    void UpdateUI();
    size_t country_ = 0;
    bool countryLocked_ = false;
};

class SocialPopUpUserProfile : public SocialPopUp {
  public:
    engine::Ref<engine::Image> avatar, frame;
    engine::Ref<engine::Text> avatarInitial, nameTxt, countryTxt, levelTxt, statsTxt, teamTxt, joinedTxt;
    engine::Ref<engine::GameObject> editButton, teamBadge, noTeamBadge;
    // The team line of a player in no team (or whose team cannot be read).
    std::string noTeamText = "Lone Razo";
    // "MM/yyyy" of the profile's "joinedTime" (UTC).
    static std::string JoinedText(const engine::Value::Map& profile);
    SocialPopUpType PopUpType() const override { return SocialPopUpType::UserProfile; }
    void Init() override;
    // A uid (text) for another player, nothing for the own profile.
    void ReceiveData(const std::any& data) override;
    void Show(const engine::Value::Map& user, bool mine);
    const std::string& ShownAvatar() const { return shownAvatar_; }
    const std::string& ShownFrame() const { return shownFrame_; }

    const std::string& ShownTeam() const { return shownTeam_; }

  private:
    // The team line: the team's name, or the no-team look for an empty id or a team that cannot be read.
    void ShowTeam(const std::string& guildId);
    void SetTeam(const std::string& name, bool inTeam);
    std::string shownAvatar_, shownFrame_, shownTeam_;
    int request_ = 0;
};

// The first tap on an avatar choice of this installation ("finishFirstSelectAva") raises the event once.
class GPX_ProfileSelectableBtn {
  public:
    static engine::Event<>& OnProfileAvatarFirstSelect();
    static void OnClickBtn();
};

// A statistic's explanation in the shared tooltip; a backslash followed by "n" in the message starts a new line.
class GPX_StatShowToolTip : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> rectTransform;
    std::string message;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
    void OnClickStat(const std::string& text);
    static std::string Lines(const std::string& text);
};

class SocialPopUpEditProfile : public SocialPopUp {
  public:
    // Cells per row of the two lists.
    int avatarHorizontalAmount = 5, frameHorizontalAmount = 5;
    // The avatars' and the frames' rows (template id 0), each list with its `SelectableGroup`.
    engine::Ref<UIListViewCustom> avatarList, frameList;
    engine::Ref<engine::Image> previewAvatar, previewFrame;
    engine::Ref<engine::Text> previewInitial, nameTxt;
    // Tab 0 the avatars' page, tab 1 the frames': the controller shows the chosen page and highlights its tab,
    // which is then not clickable.
    engine::Ref<GroupViewController> tabs;
    engine::Ref<engine::Button> saveButton;
    SocialPopUpType PopUpType() const override { return SocialPopUpType::EditProfile; }
    void Init() override;
    void ReceiveData(const std::any& data) override;
    // Nothing picked: closes without a write. Otherwise writes both codes and closes on the answer.
    void OnClickYes() override;
    void Select(bool avatarGridSelected, const std::string& code);
    void SwitchToTabId(int tabId);
    int TabId() const { return tabId_; }
    // The save button is usable once the pick differs from what is stored.
    bool HasChange() const { return avatar_ != currentAvatar_ || frame_ != currentFrame_; }

  private:
    void Refresh();
    int tabId_ = -1;
    std::string avatar_ = "default", frame_ = "default", currentAvatar_ = "default", currentFrame_ = "default";
    std::vector<std::shared_ptr<struct SelectableGridItemData>> avatarRows_, frameRows_;
};

// Popup 36: the leaderboard is unlocked.
class PopupUnlockLeaderboard : public game::GamePopup {
  public:
    void Awake() override;
    void OnClick_Confirm();
    void OnClick_Close();
};

// Popup 37: a new season began; the podium of the one that ended.
class PopupStartSeasonalLeaderboard : public game::GamePopup {
  public:
    static PopupStartSeasonalLeaderboard* Instance();
    static inline bool IsLoadedHistory = false;
    static inline bool IsLoadFailed = false;
    std::string leaderboardID = "SZGuGk3TYfH9nLhxz5yR";

    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
    void Awake() override;
    void OnDestroy() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnClick_Close();
    void OnClick_Confirm();
    // Loads the newest finished season and its podium (each call asks again).
    static void LoadHistory(const std::string& leaderboardId);
    // The podium of the last load (three rows at most).
    static const LeaderboardRows& Podium();
    // Marks a new season: the flag the home queue reads is set, the last podium forgotten.
    static void OnNewSeason();

  private:
    void Draw();
};

// The season watch: on each home entry of a signed-in player with a profile, the seasonal board's document tells
// whether the season turned since the last look ("seasonNumber", or the season end's month), which marks a new
// season and loads its podium.
class SeasonWatch {
  public:
    static void Check(const std::string& leaderboardId);
};

class ProfilePopups {
  public:
    // Layout components and templates (once).
    static void Register();
    // The social pop-ups into the scene's kit manager.
    static void AddTo(SocialPopUpManager& manager);
    static void OpenSetUpProfile();
    // The own card for an empty uid.
    static void OpenUserProfile(const std::string& uid);
};

}  // namespace Plexa
