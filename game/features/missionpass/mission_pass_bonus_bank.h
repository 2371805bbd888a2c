#pragma once
// The bonus bank at the end of the pass popup's ladder.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"
#include "game/data/mission_pass_reward.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
class UIParticleSystem;
}  // namespace engine

namespace game {
class LayoutContext;
}

namespace MissionPass {

class MissionPassCheckPoint;
class MissionPassReward;
class MissionPassUserProgress;
struct MissionPassConfigData;

class MissionPassBonusBank : public engine::Component {
  public:
    engine::Ref<engine::GameObject> panelBenefit;
    engine::Ref<engine::GameObject> panelClaim;
    engine::Ref<engine::Text> textBenefit;
    engine::Ref<engine::Text> textMission;
    engine::Ref<engine::Text> textProgress;
    engine::Ref<engine::Image> imageProgress;
    engine::Ref<engine::Button> buttonClaim;
    engine::Ref<engine::GameObject> imageLock;
    engine::Ref<engine::Button> buttonBank;

    void Awake() override;
    void UpdateUI(bool isCompleteAllCheckPoints);
    void UpdateProgress();
    bool ClaimBonusBankReady() const;
    void OnClaimClicked();
    void OnBonusBankClicked();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

}  // namespace MissionPass
