#pragma once
// One multiplier cell: "X3", in the selected colour while it is the current step. The events let the game restyle
// the number (its font material) as the cell turns.
#include "game/features/tournament/tour_screens_fwd.h"

namespace Tournament {

class TourWinStreakComponent : public engine::Component {
  public:
    engine::Ref<engine::Text> text;
    engine::Color selectedColorText{1, 0.85f, 0.2f, 1};
    engine::Color unSelectedColorText{1, 1, 1, 0.6f};
    std::string preFix = "X";
    engine::Event<> onSetActiveText;
    engine::Event<> onSetDeactiveText;
    int valueCached = 0;

    void SetText(int value);
    int GetText() const { return valueCached; }
    void TurnToActiveState();
    void TurnToDeActiveState();
    static void ReadLayout(engine::GameObject* go, const nlohmann::json& fields, game::LayoutContext& ctx);
};

}  // namespace Tournament
