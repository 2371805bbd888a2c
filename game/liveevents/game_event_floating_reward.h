#pragma once
// The flying-reward screen: a short burst of reward items over everything else. One item per line pops up around a
// point, rises and fades; the lines are granted (`addData`) once every item has been launched, item i at i x 0.15 s.
// Bursts share the canvas, which stays on until the last running burst has closed; a burst with an overlay also
// blocks touches while it runs.
//
// Contract beyond the basic sequence:
// - A burst of zero lines closes at once (nothing stays on screen or blocks touches).
// - Without an item template nothing flies, but the lines are still granted when `addData` is set, and the burst
//   closes at once.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "game/liveevents/dynamic_reward.h"
#include "game/liveevents/game_event.h"

namespace engine {
class Canvas;
class GraphicRaycaster;
class Image;
class Text;
}  // namespace engine

namespace game {

class LayoutContext;

class GameEventFloatingRewardItem : public GameEventElement {
  public:
    engine::Ref<engine::Image> _imageIcon;
    engine::Ref<engine::Text> _textQuantity;
    engine::Ref<engine::Image> loopIcon;
    engine::Ref<engine::Image> tagIcon;
    std::vector<engine::Ref<engine::Image>> decorImages;
    // Run once when the animation ends, then cleared.
    std::function<void()> OnAnimationComplete;

    // Sets the item up while it is still inactive.
    virtual void Init(const RewardData& line, engine::Vector3 showPosition, int bonus, bool useLocalPosition,
                      const GameEventRewardTypeList& table);
    // Runs when the item's object is activated.
    virtual void PlayAnimation();
    static std::string GetFormatTime(int minutes) { return DynamicReward::GetFormatTime(minutes); }

    void OnEnable() override { PlayAnimation(); }
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);

  private:
    void SetAlphaAll(float alpha);
    void FadeOutThenComplete();
    bool Timed() const;

    engine::Vector3 _showPosition;
    int _quantity = 0;
    int _bonus = 1;
    bool _useLocalPosition = false;
    bool _ready = false;
};

class GameEventFloatingReward : public GameEventElement {
  public:
    static GameEventFloatingReward* Instance();

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::GraphicRaycaster> _graphicRaycaster;
    engine::Ref<engine::Image> _imageOverlay;
    float _radius = 60;
    float _yOffset = 100;
    GameEventClaimingRewardPosition customPosition;

    // The key the next `PlayAnimation` with `addData` grants its lines under (cleared by it).
    void SetClaimKey(std::string key) { _claimKey = std::move(key); }
    virtual void PlayAnimation(GameEvent* gameEvent, const std::vector<RewardData>& rewards, engine::Vector3 position,
                               bool hasOverlay, int bonus, bool useLocalPosition, bool addData);
    // Closes one burst.
    virtual void HideAnimation();
    virtual GameEventFloatingRewardItem* SpawnFloatingReward(const RewardData& line, engine::Vector3 position,
                                                             bool setAction, int bonus, bool useLocalPosition);
    virtual GameEventFloatingRewardItem* GetPrefab();
    virtual GameEventFloatingRewardItem* SpawnPrefab();
    virtual void PlayTestAnimation();
    static engine::Vector3 GetPositionInCircle(engine::Vector3 center, float radius, float angle);
    // The points of n items around `position`.
    std::vector<engine::Vector3> ItemPositions(int n, engine::Vector3 position, bool useLocalPosition) const;

    int RunningBursts() const { return _animationCount; }
    const GameEventRewardTypeList& RewardTypeList();

    void Awake() override;
    void OnDestroy() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);

  private:
    std::string _claimKey;
    engine::Routine Launch(engine::Ref<GameEvent> gameEvent, std::vector<RewardData> rewards, engine::Vector3 position,
                           int bonus, bool useLocalPosition);
    void CloseBurst();

    std::vector<engine::Ref<GameEventFloatingRewardItem>> _floatingRewards;
    int _animationCount = 0;
    bool _tableLoaded = false;
    GameEventRewardTypeList _rewardTypeList;
};

}  // namespace game
