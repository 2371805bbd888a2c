#pragma once
// Doubles of the mission pass's ports, shared by its tests and its benchmark: the reward-type catalogue over a list
// (the built-in one unless told), and the event port as far as the popup asks it, its template folder.
#include <map>
#include <optional>
#include <string>

#include "game/data/mission_pass_reward.h"
#include "game/features/missionpass/mission_pass_facades.h"
#include "game/features/missionpass/mission_pass_model.h"

namespace testing_support {

class PassRewardCatalogue : public MissionPass::IRewardTypeManager {
  public:
    explicit PassRewardCatalogue(const std::string& list = MissionPass::RewardTypeManager::BuiltInList()) : m(list) {}
    MissionPass::RewardTypeManager m;
    std::optional<std::string> GetRewardTypeString(const std::string& a) override { return m.GetRewardTypeString(a); }
    std::optional<MissionPass::RewardType> GetRewardType(const std::string& a) override { return m.GetRewardType(a); }
    std::optional<std::map<std::string, std::string>> GetRewardTypes() override { return m.GetRewardTypes(); }
    std::optional<std::string> GetSign(const std::string& a) override { return m.GetSign(a); }
};

class PassTemplateFolder : public MissionPass::IMissionPassGameEvent {
  public:
    std::string folder = "GameEvent/MissionPass/";
    void CheckAvailable() override {}
    bool CheckAutoShow(int) override { return false; }
    void RefreshData() override {}
    bool Initialized() override { return true; }
    bool AnyClaimableGift(int) override { return false; }
    void IncreaseProgress(int) override {}
    void UpdateUIButtonMissionPass() override {}
    void SetActiveButtonMissionPass(bool) override {}
    std::string GetVariantPrefabPath(const std::string& name) override { return folder + name + "_Variant"; }
    std::string GetConfigFilePath(const std::string& name) override { return name; }
    const MissionPass::MissionPassConfigData* GetConfigData() override { return &data; }
    int GetOpenCount() override { return 0; }
    void IncreaseOpenCount() override {}
    MissionPass::MissionPassConfigData data;
};

}  // namespace testing_support
