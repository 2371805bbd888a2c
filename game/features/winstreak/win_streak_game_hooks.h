#pragma once
// Where the win streak meets the game: the chest payout, the loss panel of the time-up screen, the home screen's
// port, the layout registrations and the placement in the main scene.
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/data/dynamic_reward.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {
class GameEventManager;
class LayoutContext;
}  // namespace game

namespace PersonalWinStreak {

class PersonalWinStreakCheckpoint;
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

// The time-up screen's warning of the heart a loss will take.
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
