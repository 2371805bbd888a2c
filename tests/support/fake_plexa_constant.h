#pragma once
// Test double of the game's answers to the social layer: a level, a purse, lives and their cap, a board score;
// events recorded; every mail claimable, the wipes and cloud-save hooks doing nothing. Tests set the fields or
// override what they check.
#include <optional>
#include <string>
#include <vector>

#include "game/data/plexa_data.h"

class FakePlexaConstant : public IPlexaConstant {
  public:
    int level = 10, gold = 0, lives = 5, max = 5, score = 0;
    std::vector<std::string> events;

    int UserLevel() override { return level; }
    int UserGold() override { return gold; }
    void SetUserGold(int value) override { gold = value; }
    int UserLive() override { return lives; }
    int MaxDonate() override { return max; }
    int LeaderboardScore(const std::string&) override { return score; }
    void TrackEvent(const std::string& name, const engine::Value::Map*) override { events.push_back(name); }
    void DeleteDeviceData() override {}
    void DeleteDeviceDataForAccountDeletion() override {}
    void PullPlayerDataFromServer(const engine::Value::Map&) override {}
    std::optional<engine::Value::Map> PlayerDataToPushToServer() override { return std::nullopt; }
    void SyncDataWithServerData(const engine::Value::Map&) override {}
    bool CanClaimMail(const std::vector<PlxGiftInfo>&) override { return true; }
    std::vector<std::vector<PlxGiftInfo>> ArrayClaimAllMails(const std::vector<std::vector<PlxGiftInfo>>& m) override {
        return m;
    }
};
