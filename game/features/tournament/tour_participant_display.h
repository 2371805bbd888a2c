#pragma once
// One leaderboard row: a medal for the first three places, else the place on its background; the country's flag,
// the name, the score and the place's reward badge.
#include "game/features/tournament/tour_panel_message.h"
#include "game/features/tournament/tour_screens_fwd.h"

namespace Tournament {

class TourParticipantDisplay : public engine::Component {
  public:
    engine::Ref<engine::GameObject> placementBackground;
    engine::Ref<engine::Text> placementText;
    engine::Ref<engine::Image> medalImage;
    engine::Ref<engine::Image> flagSprite;
    engine::Ref<engine::Text> participantName;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Image> background;
    // The row's own button: only the pinned copies use it.
    engine::Ref<engine::Button> anchoredItemButton;
    engine::Ref<engine::Transform> tourRewardItemPosition;
    engine::Ref<TourRewardItem> tourRewardItem;
    engine::Ref<engine::Transform> tooltipPositionTrans;
    // The game's tooltip (`PressRewardActionTransform`) instead of the tournament's own (`PressRewardAction`).
    bool isUseCustomTooltip = false;
    int PlacementNumber = 0;
    // Shared by every row: what a tap on a gift box does. The tournament's tooltip sets the first when it starts,
    // the game's glue the second; the last registration of each wins.
    static inline std::function<void(int placement, engine::Vector3 worldPosition, ArrowDirection direction)>
        PressRewardAction;
    static inline std::function<void(int placement, engine::Transform* anchor)> PressRewardActionTransform;

    void OnPressGiftButton();
    void SetActionForAnchoredButton(std::function<void()> action);
    void UpdateUI(int placement, const std::string& country, const std::string& name, int score,
                  const RewardPack* rewardPack, bool isUser);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

}  // namespace Tournament
