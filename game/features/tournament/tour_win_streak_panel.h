#pragma once
// The multiplier strip: one cell per configured multiplier, the current step highlighted.
#include "game/features/tournament/tour_screens_fwd.h"
#include "game/features/tournament/tour_win_streak_component.h"

namespace Tournament {

class TourWinStreakPanel : public engine::Component {
  public:
    engine::Ref<engine::Transform> cellsParent;
    std::string preFix = "X";
    void InitData();
    // The cells' texts and the highlighted index (tests, trace).
    std::vector<std::string> CellTexts() const;
    int ActiveIndex() const { return _active; }
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);

  private:
    std::vector<engine::Ref<TourWinStreakComponent>> _cells;
    int _active = -1;
};

}  // namespace Tournament
