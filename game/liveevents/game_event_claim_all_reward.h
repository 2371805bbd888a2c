#pragma once
// The claim-all reward screen: the one panel on which a live event shows everything the player is about to receive
// (a title that pops in, a description, one row per reward type, a claim button). Claiming hands the merged lines to
// the flying-reward screen, which grants them once its items are launched (or grants them at once when
// `ShowFloatingRewardAnimationsAfterClaimed` is off), then calls the caller's completion callback after a wait that
// lets the fly-ins end. Its reward-type table is the one the whole system uses.
//
// Merging: one line per type, the events' own items first (in order of appearance), then the table's types in
// table order; lines of one type add up; types neither an event nor the table knows, and sums of 0 or less, are
// dropped and not granted.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "game/liveevents/dynamic_reward.h"
#include "game/liveevents/game_event.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class LayoutContext;
class RewardItem;

class GameEventClaimAllReward : public GameEventElement {
  public:
    // The screen in the scene; none (logged when `logMissing`) when there is none.
    static GameEventClaimAllReward* Instance(bool logMissing = true);
    // Set from the show until the completion wait after the claim has passed (the home queue waits on it).
    static bool IsAnimating();

    // ---- set in the layout ----
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::RectTransform> congratulationTitle;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::RectTransform> rectTransformRewardParent;
    engine::Ref<engine::RectTransform> rewardTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> _description;
    GameEventClaimingRewardPosition customPosition;
    bool ShowFloatingRewardAnimationsAfterClaimed = true;
    bool ShowFloatingReward_UseLocalPosition = false;

    // The reward-type table, loaded when the screen wakes.
    GameEventRewardTypeList RewardTypeList;

    GameEvent* ShowFromGameEvent() const { return showFromGameEvent.get(); }
    const std::vector<RewardData>& RewardLines() const { return _rewardData; }
    const std::vector<engine::Ref<RewardItem>>& Rows() const { return rewardItems; }

    virtual void Show(GameEvent* fromGameEvent, const std::vector<RewardData>& rewardData,
                      const std::string& description, std::function<void()> onCompletedAction);
    void Show(GameEvent* fromGameEvent, const std::vector<std::pair<std::string, int>>& rewardData,
              const std::string& description, std::function<void()> onCompletedAction);
    // The key the next `Show` grants its lines under (cleared by that `Show`; none: a plain grant).
    void SetClaimKey(std::string key) { _claimKey = std::move(key); }
    // Whether the lines of the last `Show` were granted (false when its key had been paid before).
    bool Granted() const { return _granted; }
    // Closes the screen; the lines were granted when it opened.
    virtual void Hide();
    virtual void OnClick();
    virtual void SetRewardData(const std::vector<RewardData>& lines);
    virtual void PlayAnimation() {}
    virtual void StopAnimation() {}
    // Shows every reward type once (developer check).
    virtual void TestFunction();
    static void SetActiveAllComponent(engine::Component* component, bool isActive);
    // Seconds from the claim to the completion callback for these merged lines.
    static float CompletionWait(const std::vector<RewardData>& merged);
    // The merge rule over a table.
    static std::vector<RewardData> MergeLines(const std::vector<RewardData>& lines,
                                              const GameEventRewardTypeList& table);

    void Awake() override;
    void OnDestroy() override;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, LayoutContext& ctx);

  private:
    void Init();
    engine::Routine InitUI();
    std::string RowTemplate() const { return VariantPrefabPath("GE_RewardItem"); }

    std::vector<engine::Ref<RewardItem>> rewardItems;
    std::vector<RewardData> _rewardData;
    std::function<void()> _onCompletedAction;
    engine::Ref<GameEvent> showFromGameEvent;
    std::string _claimKey;
    bool _granted = false;
    engine::Routine _initUI;
};

// The table the whole system uses (the claim-all screen's), else the one in `element`'s configuration folder.
GameEventRewardTypeList SystemRewardTypeList(const GameEventElement& element);

}  // namespace game
