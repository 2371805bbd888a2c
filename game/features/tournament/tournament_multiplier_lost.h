#pragma once
// The warning of the level screens: the multiplier steps about to be lost.
#include "game/features/tournament/tour_screens_fwd.h"

namespace Tournament {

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
