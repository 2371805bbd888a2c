#pragma once
// `RewardItem`: the row that shows one reward line as icon and amount text (claim-all screen, tooltip), with the
// fly-in of the claim-all screen. `InitUI` sets everything the row shows, so a reused row keeps nothing of an
// earlier line.
#include <nlohmann/json.hpp>

#include "engine/math/vector.h"
#include "game/liveevents/dynamic_reward.h"
#include "game/liveevents/game_event.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class LayoutContext;

class RewardItem : public GameEventElement {
  public:
    engine::Ref<engine::Image> imageIcon;
    engine::Ref<engine::Text> textQuantity;
    engine::Ref<engine::Image> loopIcon;
    engine::Ref<engine::Image> tagIcon;
    // Moves the amount text to x = 0 for a line without prefix.
    bool centerWhenNoPrefix = false;

    virtual void InitUI(const RewardData& line);
    virtual std::string GetRewardPrefix(const std::string& rewardName);
    virtual std::string GetFormatTime(int minutes) { return DynamicReward::GetFormatTime(minutes); }
    // Stores the fly-in: the row's current place is the end, `startPosition` (world) the start; hidden until played.
    virtual void InitAnimation(engine::Vector3 startPosition, float delay);
    // After the delay (real time): shown, then to its place and to scale 1 in 0.5 s (out-back).
    virtual void PlayAnimation();
    virtual void StopAnimation() {}
    virtual void SetActive(bool active);

    const GameEventRewardTypeList& RewardTypeList();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);

  private:
    static constexpr float kNotRecorded = -3.4028235e38f;
    float originOffsetTextQuantity = kNotRecorded;
    bool _tableLoaded = false;
    GameEventRewardTypeList _rewardTypeList;
    engine::Vector3 _startPosition;
    engine::Vector3 _endPosition;
    float _delay = 0;
};

}  // namespace game
