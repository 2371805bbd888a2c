#pragma once
// The multiplier strip: one cell per configured multiplier, the current step highlighted.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/features/tournament/tour_win_streak_component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {
class LayoutContext;
}  // namespace game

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
