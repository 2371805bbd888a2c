#pragma once
// The settings popup with the account block: the game's answer to the social layer's questions (`IPlexaConstant`),
// registered when the popup is created at scene start. The main panel shows the sound, music (only while the remote
// "MusicOn" is set) and vibration switches, the player id ("TAP TO COPY"), help, feedback and the developer's toggle;
// the save-progress panel in its place holds the four provider buttons (usable only while connected) and the delete
// button. It grants mail gifts and gates the cloud save (pull only while start-up's sync finished or a provider
// sign-in forced it; the home-entry reload only at display levels 1-3 and every multiple of 5).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/data/plexa_data.h"
#include "game/ui/screens/layout_builder.h"
#include "game/ui/screens/state_setting.h"

namespace Plexa {

class StateSettingSocial : public game::StateSetting, public IPlexaConstant {
  public:
    static constexpr const char* NOT_SET_STRING = "Player ID: Not set!";
    engine::Ref<engine::Text> textIdUser;
    engine::Ref<engine::Text> textTapToCopy;
    engine::Ref<engine::GameObject> musicBtn;
    // The off marks of the three switches (any may be missing: a switch may show its state itself).
    engine::Ref<engine::GameObject> musicDisable, soundDisable, vibrateDisable;
    engine::Ref<engine::RectTransform> popupSettingTotal, popupSaveProgress;
    float heightPopupTotalSetting = 932;
    float heightPopupSaveProgress = 825;
    std::vector<engine::Ref<engine::Button>> loginButtons;
    // Hidden at the first activation.
    engine::Ref<engine::GameObject> appleSignInBtn;
    // Shown while the player's profile still needs setting up (no display name yet).
    std::vector<engine::Ref<engine::GameObject>> notificationDots;
    // Where player feedback goes.
    std::string supportEmail = "support@sandlow.game";

    // ---- contract ----
    int UserLevel() override;
    int UserGold() override;
    void SetUserGold(int value) override;
    int UserLive() override;
    int MaxDonate() override;
    int LeaderboardScore(const std::string& leaderboardID) override;
    void TrackEvent(const std::string& eventName, const engine::Value::Map* para) override;
    void DeleteDeviceData() override;
    void DeleteDeviceDataForAccountDeletion() override;
    void PullPlayerDataFromServer(const engine::Value::Map& serverData) override;
    std::optional<engine::Value::Map> PlayerDataToPushToServer() override;
    void SyncDataWithServerData(const engine::Value::Map& serverData) override;
    bool CanClaimMail(const std::vector<PlxGiftInfo>& gifts) override;
    std::vector<std::vector<PlxGiftInfo>> ArrayClaimAllMails(
        const std::vector<std::vector<PlxGiftInfo>>& mails) override;

    // The grant of claimed mail gifts (the mailbox raises it after the mails were claimed).
    void OnReceiveMail(const std::vector<PlxGiftInfo>& gifts);
    void FetchNewDataAndSyncData(bool isByPassProvider) override;
    void CopyToClipBoard();
    void SetTapToCopyText(const std::string& text);
    void OnMusicClicked();
    void UpdateFunctionButton();
    // The help desk's questions screen, with the account id.
    void OnHelpShiftClicked();
    // Signed in only: the device's mail program on a feedback mail to `supportEmail`.
    void SendEmail();
    // The feedback link: subject and body escaped, spaces as %20.
    static std::string FeedbackMailUrl(const std::string& to, const std::string& userId, int displayLevel);
    void OnShowSaveProgressPopup();
    void BackToTotalSetting();
    // Every dot off after a failed sign-in or profile write, or once the account has a display name; else on.
    void SetUpNotificationDots(bool success);
    void SetNotificationDots(bool on);
    // Whether the home-entry reload runs at this display level.
    static bool ReloadsAtLevel(int displayLevel) { return displayLevel <= 3 || displayLevel % 5 == 0; }

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    void FillUserId();
    void OnConnectivity(bool connected);
    std::vector<engine::EventToken> tokens_;
    bool _hasSetUserId = false;
    bool activated_ = false;
    engine::EventToken connectivity_{};
};

// The mailbox's hub: raised with the gifts of the claimed mails.
engine::Event<const std::vector<PlxGiftInfo>&>& OnReceiveMail();

}  // namespace Plexa
