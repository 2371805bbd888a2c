#pragma once
// The tournament's own reward tooltip: a bubble beside a row's gift box that lists the pack of that place, one
// slot per reward (made once, reused), on one row for up to four rewards and two from five on. It scales in from
// half size; a press anywhere hides it. A row whose `isUseCustomTooltip` is set shows the game's tooltip instead.
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {
class GameEventGridLayoutGroup;
class LayoutContext;
}  // namespace game

namespace Tournament {

class TourRewardItem;

enum class ArrowDirection { Right = 0, Up = 1 };

class TourPanelMessage : public engine::Component {
  public:
    engine::Ref<engine::GameObject> panelParent;
    engine::Ref<game::GameEventGridLayoutGroup> gridLayoutGroup;
    // Slots made on the first showing: at least the rewards of the largest pack.
    int amountRewardSpawn = 6;
    engine::Ref<engine::GameObject> arrowRight;
    engine::Ref<engine::GameObject> arrowUp;
    engine::Ref<engine::RectTransform> panelRect;
    std::vector<engine::Ref<TourRewardItem>> rewardPrefabsList;

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    virtual void ShowGiftBoxInfo(int placement, engine::Vector3 desPosition, ArrowDirection direction);
    // Moves the panel up or down to `position`'s height (its x stays).
    virtual void MovePanelToPosition(engine::Vector3 position);
    // Fits the bubble around the grid's columns and rows.
    virtual void AdjustSizeOfPanelBackground(int rewardAmount);
    // 1 for fewer than five rewards, else 2.
    static int GridRows(int rewardAmount) { return rewardAmount < 5 ? 1 : 2; }
    bool IsShowing() const;
    // The rewards shown now (tests, trace).
    int ShownSlots() const;
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    // The frame it opened in: that frame's press is the tap that opened it.
    int _openedFrame = -1;
};

}  // namespace Tournament
