#pragma once
// One check point row of the pass popup's ladder.
#include "game/features/missionpass/mission_pass_component_fwd.h"
#include "game/features/missionpass/mission_pass_view_rules.h"

namespace MissionPass {

class MissionPassRewardView;
class MissionPassUserProgress;
struct MissionPassConfigData;

// One check point row.
class MissionPassCheckPointMono : public engine::Component {
  public:
    engine::Ref<engine::Text> textCheckPoint;
    engine::Ref<engine::GameObject> star;
    engine::Ref<engine::Image> imageCheckPoint;
    engine::Ref<engine::GameObject> lineYellow;
    // Optional highlight of the current row: a light behind it and the check point's lock.
    engine::Ref<engine::Image> imageBgLight;
    engine::Ref<engine::RectTransform> imageLockCheckPoint;
    engine::Ref<engine::Button> buttonFree;
    engine::Ref<engine::Button> buttonVip;
    int index = 0;

    // The line's slide-in takes half of it.
    float progressAnimationTimeDiff = 1;

    void InitUI(int checkPointIndex, const MissionPassCheckPoint& checkPoint);
    // With `hasAnimation` a cell whose state changed pops its icons in and out; otherwise they are set at once.
    void UpdateUI(const MissionPassCheckPoint& checkPoint, MissionPassUserProgress& progress,
                  bool hasAnimation = false);
    // The free or premium cell's view (the game's, added when the template has none).
    MissionPassRewardView* Cell(bool vip);
    RewardState GetRewardState(bool vip);
    void SetComplete(bool complete);
    void PlayAnimationFill(float delay);
    // The current row's line slides in from one line-width left (`isLeft`) or right; an upper line is skipped
    // when the row has its own light, which marks it instead.
    void ShowLineYellow(bool isLeft, bool hasAnimation, bool isUpperLine);
    void HideLineYellow(bool isLeft, bool hasAnimation);
    void CheckpointAnimations(bool isShowing);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    bool _filling = false;
    bool _highlighted = false;
    engine::Ref<MissionPassRewardView> _rewardFree;
    engine::Ref<MissionPassRewardView> _rewardVIP;
};

}  // namespace MissionPass
