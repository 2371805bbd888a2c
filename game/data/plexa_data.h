#pragma once
// The social layer's one question port to the game (its settings popup answers it): level, coins, lives, scores,
// analytics, the wipes, the cloud-save record and the mail-claim checks.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/value.h"
#include "game/data/plx_gift_info.h"

class IPlexaConstant {
  public:
    virtual ~IPlexaConstant() = default;
    // The display level.
    virtual int UserLevel() = 0;
    virtual int UserGold() = 0;
    virtual void SetUserGold(int value) = 0;
    virtual int UserLive() = 0;
    // The maximum of lives (8 while the pass is active, else 5).
    virtual int MaxDonate() = 0;
    virtual int LeaderboardScore(const std::string& leaderboardID) = 0;
    virtual void TrackEvent(const std::string& eventName, const engine::Value::Map* para) = 0;
    virtual void DeleteDeviceData() = 0;
    virtual void DeleteDeviceDataForAccountDeletion() = 0;
    virtual void PullPlayerDataFromServer(const engine::Value::Map& serverData) = 0;
    // The cloud record, or none when no sync may run.
    virtual std::optional<engine::Value::Map> PlayerDataToPushToServer() = 0;
    virtual void SyncDataWithServerData(const engine::Value::Map& serverData) = 0;
    // False when some gift of the mail cannot be granted now (lives full, a name no grant knows): it stays.
    virtual bool CanClaimMail(const std::vector<PlxGiftInfo>& gifts) = 0;
    // The mails of a claim-all that may be claimed now, in order; the others stay in the box.
    virtual std::vector<std::vector<PlxGiftInfo>> ArrayClaimAllMails(
        const std::vector<std::vector<PlxGiftInfo>>& mails) = 0;
};

class IPlexaData {
  public:
    // Registered by the settings popup when it is created at scene start; null before that.
    static IPlexaConstant* Delegate;
};
