#pragma once
// The warning of the level screens: the multiplier steps about to be lost.
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {
class LayoutContext;
}  // namespace game

namespace Tournament {

class TourWinStreakPanel;

class TournamentMultiplierLost : public engine::Component {
  public:
    engine::Ref<engine::GameObject> mainPanel;
    engine::Ref<TourWinStreakPanel> winStreakPanel;
    bool OnShow();
    void OnHide();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

class TourMultiplierLostManager {
  public:
    // Loads the panel under `spawnPosition` on first use (kept per position) and shows it; false when the streak is
    // at step 0 or the template is missing.
    static bool ShowMultiplierLost(engine::Transform* spawnPosition);
};

}  // namespace Tournament
