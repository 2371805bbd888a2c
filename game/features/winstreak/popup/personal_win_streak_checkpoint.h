#pragma once
// `PersonalWinStreakCheckpoint`: one check point on the win-streak map: its chest with the check point's rewards,
// a claim button, a check mark once claimed, an info button with the rewards' tooltip, and the step where the
// avatar stands. Its marker on the bar carries a second claim button for the same chest.
//
// Chest state by a progress P: claimed (in the claimed list), claimable (not claimed, and below P's highest check
// point or P on the top), else locked. A check point locked when the map was refreshed is revealed once, when the
// bar's fill reaches it (`PlayAnimationShowClaimButton`).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/data/dynamic_reward.h"
#include "game/features/winstreak/user_progress_data.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace PersonalWinStreak {

class PersonalWinStreakChest;
class PersonalWinStreakCheckpointMarker;

class PersonalWinStreakCheckpoint : public engine::Component {
  public:
    // Raised by the progress bar with a check point index when its fill reaches that check point.
    static engine::Event<int>& PlayAnimationShowClaimButton();

    engine::Ref<PersonalWinStreakChest> Chest;
    engine::Ref<engine::Button> claimButton, infoButton;
    engine::Ref<engine::GameObject> checkMark;
    engine::Ref<PersonalWinStreakCheckpointMarker> _marker;
    // The chest's rewards and the transform they fly from; the game's claim component pays them.
    engine::Event<std::vector<DynamicReward::RewardData>, engine::Transform*> OnClaimReward;
    std::vector<DynamicReward::RewardData> checkpointReward;
    int selfCheckpointIndex = 0;
    bool isShowClaimed = false;
    float PositionForAvatar = 0;

    void InitChestReward(int selfIndex, const UserProgressData& p);
    void UpdateChestStatus(const UserProgressData& p);
    // Remembers the marker and binds its claim button to this chest's claim.
    void SetMarker(PersonalWinStreakCheckpointMarker* marker);
    void OnPressClaim();
    void AnimationShowClaimButton(int index);
    // The rewards' tooltip at the info button (the data manager's `ShowToolTips`).
    void ShowToolTip();
    void OnDestroy() override;
    static bool IsClaimable(int index, const UserProgressData& p);

  private:
    void Subscribe();
    void Unsubscribe();
    engine::EventToken _reveal{};
    bool _subscribed = false;
    bool _claiming = false;
};

}  // namespace PersonalWinStreak
