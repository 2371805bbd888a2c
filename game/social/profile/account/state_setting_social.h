#pragma once
// The settings popup with the account block: the game's answer to the social layer's questions (`IPlexaConstant`),
// registered when the popup is created at scene start. It shows the player id ("TAP TO COPY"), the four provider
// buttons, the delete button, grants mail gifts and gates the cloud save (pull only while start-up's sync finished
// or a provider sign-in forced it; the home-entry reload only at display levels 1-3 and every multiple of 5).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/event.h"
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
    // The last text copied (the platform has no clipboard here; scripts and tests read it).
    static inline std::string clipboard;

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
    // Whether the home-entry reload runs at this display level.
    static bool ReloadsAtLevel(int displayLevel) { return displayLevel <= 3 || displayLevel % 5 == 0; }

    void Awake() override;
    void OnDestroy() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    void FillUserId();
    std::vector<engine::EventToken> tokens_;
    bool _hasSetUserId = false;
};

// The mailbox's hub: raised with the gifts of the claimed mails.
engine::Event<const std::vector<PlxGiftInfo>&>& OnReceiveMail();

}  // namespace Plexa
