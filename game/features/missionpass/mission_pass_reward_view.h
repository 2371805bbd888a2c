#pragma once
// A reward cell of a check point row: one reward (icon and amount, or a duration for timed rewards) or a chest
// (several rewards, or the premium pass itself), in one of the five cell states. A tap explains the state in the
// message bubble or claims; the claim button claims. The free and premium views differ in their chest, their state
// animations and the record they mark; the game's custom views show a ready chest's contents on a tap, so that only
// the claim button claims a chest.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/data/mission_pass_reward.h"
#include "game/features/missionpass/mission_pass_view_rules.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace game {
class LayoutContext;
}

namespace MissionPass {

class BlinkEffect;
class MissionPassReward;

class MissionPassRewardView : public engine::Component {
  public:
    int checkPointIndex = 0;
    // Parts found on the cell when it wakes: "Icon", "Amount", "Label" (the state's word), "Lock", "Check" (the
    // claimed icon), "buttonClaim" and "Cross" (an empty cell), each optional.
    engine::Ref<engine::Button> buttonClaim;
    // Chest contents as icons in the bubble rather than a line of text.
    bool isUseChestRewardImage = true;
    float buttonClaimShowUpDelay = 0.2f;
    // The popup's claim of this cell (its reward ledger); a view never grants by itself.
    std::function<void()> onClaim;

    void Awake() override;
    // Binds the cell to check point `index`'s reward (state None).
    void InitData(int index);
    void InitUI();
    // The cell's look for a state: a state equal to the current one is skipped unless Locked.
    virtual void SetState(RewardState state, bool hasAnimation);
    RewardState GetRewardState() const { return rewardState; }
    void UpdateReward(bool isChest);
    // The chest picture's name; "" for the base.
    virtual std::string GetChestIcon() const { return ""; }
    virtual bool IsVipCell() const { return false; }
    void PlayAnimation();
    void StopAnimation();
    // With a network: the claim; without: the "NO INTERNET" notice.
    void OnClaimClicked();
    // A tap on the cell, by its state.
    virtual void OnRewardClicked();
    void ShowMessageRewardInChest();
    void SetEmpty();
    // The cell's reward lines (none when unbound).
    std::vector<RewardData> GetRewards() const;
    // The bubble's text of a chest: "<sprite name=A> +N" per line, two blanks between, a line break before the
    // 5th, 10th ... line.
    static std::string ChestText(const std::vector<RewardData>& rewards);
    // Premium chest k = (index / 5) mod 6 with 0 read as 6; the pass itself shows its own picture.
    static std::string VipChestIcon(int index, const MissionPassReward& reward);

  protected:
    const MissionPassReward* Reward() const;
    engine::Transform* Part(const char* name);
    // The claim button and the cell's tap, bound once the cell's tree exists.
    void Wire();
    void ApplyState(RewardState state, bool hasAnimation);
    RewardState rewardState = RewardState::None;
    bool bound = false;
    bool wired = false;

  private:
    const std::vector<engine::Ref<BlinkEffect>>& Blinks();
    std::vector<std::pair<std::string, engine::Ref<engine::Transform>>> _parts;
    std::vector<engine::Ref<BlinkEffect>> _blinks;
    bool _blinksFound = false;
};

class MissionPassRewardFreeView : public MissionPassRewardView {
  public:
    std::string GetChestIcon() const override { return "SRTX_MPass_ChestFree"; }
    void SetState(RewardState state, bool hasAnimation) override;
};

class MissionPassRewardVipView : public MissionPassRewardView {
  public:
    std::string GetChestIcon() const override;
    bool IsVipCell() const override { return true; }
    void SetState(RewardState state, bool hasAnimation) override;
};

// The game's cells: a tap on a ready chest shows what it holds.
class MissionPassRewardFreeViewCustom : public MissionPassRewardFreeView {
  public:
    void OnRewardClicked() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class MissionPassRewardVipViewCustom : public MissionPassRewardVipView {
  public:
    void OnRewardClicked() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

}  // namespace MissionPass
