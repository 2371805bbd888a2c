#pragma once
// Where the win streak meets the game: the chest payout, the touch block while the map animates, the loss panel of
// the fail, quit and time-up screens, the chests' tooltips in the game's own tooltip, the home screen's port, the
// layout registrations and the placement in the main scene.
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "game/data/dynamic_reward.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {
class GameEventManager;
class LayoutContext;
}  // namespace game

namespace PersonalWinStreak {

class PersonalWinStreakCheckpoint;
class PersonalWinStreakCheckpointMarker;
class PersonalWinStreakPopup;
class WinStreakHomePort;

// Pays a claimed chest: the fly-in, the grant, the counters, the gain record (source CloudQuest).
class CloudQuestClaimChestHelper : public engine::Component {
  public:
    engine::Ref<PersonalWinStreakCheckpoint> _checkpoint;
    void Start() override;
    // Grants the chest's rewards under `claimKey` (nothing when that key was paid), then shows them flying.
    static void OnClaimReward(const std::vector<DynamicReward::RewardData>& rewards, engine::Transform* from,
                              const std::string& claimKey = "");
};

// Blocks every touch while the popup plays an animation the player must not interrupt.
class CloudQuestHelper : public engine::Component {
  public:
    engine::Ref<PersonalWinStreakPopup> personalWinStreakPopup;
    void Start() override;
    void OnDestroy() override;
    void OnSetShield(bool isShield);

  private:
    engine::EventToken _token{};
    bool _listening = false;
};

// A chest's rewards in the game's tooltip, pointing at `anchor` (above or below it by where the touch is); a
// second tap on the same chest closes it.
class ToolTipCloudQuestChest : public engine::Component {
  public:
    engine::Ref<PersonalWinStreakCheckpoint> checkpoint;
    engine::Ref<engine::RectTransform> anchor;
    // Offsets for a touch in the upper and in the lower half of the screen.
    std::array<engine::Vector2, 2> offsets{engine::Vector2{0, -40}, engine::Vector2{0, 40}};
    engine::Vector3 originalLocalPosition{};
    void Start() override;
    void OnClickChest();
};

// The marker's chest button: opens the tooltip of its check point's chest.
class ToolTipCloudQuestCheckpoint : public engine::Component {
  public:
    engine::Ref<PersonalWinStreakCheckpointMarker> marker;
    void OnClickChest();
};

// The fail, quit and time-up screens' warning of the heart a loss will take.
class WillLoseObject_CloudQuestItem : public engine::Component {
  public:
    engine::Ref<engine::GameObject> multipleObjectHolder, singleObjectHolder;
    std::vector<engine::Ref<engine::GameObject>> multipleAnimObjects, multipleStaticObjects;
    void OnEnable() override;
    // Which hearts show: for 3 lives animated 1; 2: static 1, animated 2; 1: static 1-2, animated 3; else static.
    static std::vector<bool> AnimatedHearts(int lives);
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

namespace WinStreakStartup {
// Layout components and the "Default" theme's templates (idempotent).
void RegisterScreens();
// The data manager and the event under the live-event manager, and the button holder under `homeButtons`.
void Place(game::GameEventManager* manager, engine::GameObject* managerObject, engine::Transform* homeButtons);
// The win streak's answer to the home screen's port (start-up fills the port with it).
std::unique_ptr<WinStreakHomePort> MakeHomePort();
}  // namespace WinStreakStartup

}  // namespace PersonalWinStreak
